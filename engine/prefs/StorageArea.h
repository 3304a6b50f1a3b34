#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A synchronous store of text values by text key that keeps what it was given once Set returns
/// true: the browser's local storage on the web, a map in tests. Main thread only.
class StorageArea {
  public:
    virtual ~StorageArea() = default;

    /// The text under `key`, or none.
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    /// Stores `value` under `key`, replacing what was there. False with `error` set when the
    /// area refused it (full, or switched off); the old value is then unchanged.
    virtual bool Set(std::string_view key, std::string_view value, std::string& error) = 0;
    /// Removes `key`; nothing when it is absent.
    virtual void Remove(std::string_view key) = 0;
    /// A name of the area for messages ("the browser's local storage").
    virtual std::string Describe() const = 0;
};

}  // namespace engine
