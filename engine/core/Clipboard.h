#pragma once

#include <functional>
#include <string>

namespace engine {

class Engine;

/// The system clipboard of an engine. The run loop connects it to its platform (the window
/// writes the desktop clipboard); without a platform writer, as headless and in tests, the text
/// is only recorded. Main thread only.
class Clipboard {
  public:
    /// Writes text to the platform's clipboard; returns false when it could not.
    using Writer = std::function<bool(const std::string& text)>;

    /// The clipboard of `engine` (made on first use).
    static Clipboard& Of(Engine& engine);
    /// Puts `text` on the clipboard of the current engine; false without an engine or when the
    /// platform refused it (the text is recorded either way).
    static bool SetText(const std::string& text);
    /// The text last put on the current engine's clipboard; empty when none.
    static std::string LastText();

    /// Installs the platform writer (empty removes it).
    void SetWriter(Writer writer) { writer_ = std::move(writer); }
    /// Records `text` and hands it to the writer, if any.
    bool Set(const std::string& text);
    /// The text last set.
    const std::string& last() const { return last_; }

  private:
    Writer writer_;
    std::string last_;
};

}  // namespace engine
