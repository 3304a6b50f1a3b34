#pragma once

#include <string>

namespace engine {

/// What Files::Read gave: the bytes of the file, or why there are none.
struct FileText {
    enum class Status {
        Read,     ///< `text` holds the whole file
        Missing,  ///< there is no file at the path
        Refused,  ///< the file exists but is not read: not a regular file, too large, unreadable
    };
    Status status = Status::Missing;
    /// The file's bytes when Read; empty otherwise.
    std::string text{};
    /// "<path>: <why>" when Missing or Refused; empty when Read.
    std::string error{};

    /// True when the file was read.
    explicit operator bool() const { return status == Status::Read; }
};

}  // namespace engine
