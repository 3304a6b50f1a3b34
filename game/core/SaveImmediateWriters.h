#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tumblix {

/// What DataManager::SaveImmediate() writes besides the records, one writer per owner (the
/// inventory's items): owners above the data store register here, so the store knows none of
/// them. Held as a service of the engine, so each engine has its own. Main thread only.
class SaveImmediateWriters {
  public:
    /// Sets the writer of `owner`, replacing an earlier one of the same owner. A writer puts its
    /// values into the preferences store without committing.
    void Set(const std::string& owner, std::function<void()> writer) {
        for (auto& [name, existing] : writers_) {
            if (name == owner) {
                existing = std::move(writer);
                return;
            }
        }
        writers_.emplace_back(owner, std::move(writer));
    }
    /// Runs every writer in the order their owners first registered.
    void WriteAll() const {
        for (const auto& [name, writer] : writers_)
            if (writer) writer();
    }

  private:
    std::vector<std::pair<std::string, std::function<void()>>> writers_;
};

}  // namespace tumblix
