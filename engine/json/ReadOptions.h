#pragma once

#include <string>
#include <vector>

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
    /// When set, a record field whose value does not fit (a null list, a string for a number,
    /// an integer out of range) keeps the value it had, its default in a new record, and the
    /// error's text is appended here instead of thrown, so one bad field costs only itself.
    /// Default none: the first bad field throws FieldError.
    std::vector<std::string>* fieldErrors = nullptr;
};

}  // namespace engine::json
