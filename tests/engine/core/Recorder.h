#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace tumblix::test {

/// Writes "<object>:<hook>" to a shared journal for every hook the engine calls.
class Recorder : public engine::Component {
  public:
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    std::string label;  // set by a builder before OnCreate; written as "<object>.<label>"

  protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnPause(bool paused) override { Note(paused ? "OnPause(true)" : "OnPause(false)"); }
    void OnQuit() override { Note("OnQuit"); }
    void OnFocus(bool focused) override { Note(focused ? "OnFocus(true)" : "OnFocus(false)"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) {
        std::string who = gameObject()->name();
        if (!label.empty()) who += "." + label;
        journal_->push_back(who + ":" + hook);
    }
    std::vector<std::string>* journal_;
};

}  // namespace tumblix::test
