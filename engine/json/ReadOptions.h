#pragma once

#include <string>

namespace engine::json {

/// How JSON member names are matched to field names when reading.
enum class KeyMatch {
    Exact,      ///< names must match exactly (stored records)
    IgnoreCase  ///< ASCII letters match regardless of case (content files)
};

/// Settings of one read.
struct ReadOptions {
    /// Member name matching; default KeyMatch::Exact.
    KeyMatch keys = KeyMatch::Exact;
    /// Name of the text in error messages (a file or a store key); default empty (no prefix).
    std::string source{};
};

}  // namespace engine::json
