#pragma once

#include <string>
#include <string_view>

#include "engine/json/Field.h"
#include "engine/json/FieldError.h"
#include "engine/json/ParseError.h"
#include "engine/json/ReadOptions.h"
#include "engine/json/Text.h"
#include "engine/json/detail/Codec.h"

// Reading and writing records and the values they hold.
//
// Value forms: bool; integers (range-checked on read); float and double (written with a
// fraction, a float in its shortest form: 0.1f as 0.1; non-finite values as null, and null read
// back as NaN); std::string; std::optional<T> (absent as null); enumerations as their integer
// value; std::vector<T> as an array; std::map<K, T> with integer K as an object with decimal
// member names (std::string K as plain names); records (types with a static Fields()) as
// objects in field order; Json itself, copied unchanged.
//
// Reading a record: members whose names match no field are ignored, fields whose members are
// absent keep the values they had (a new record's constructor defaults). A present list or map
// replaces the old contents. A value of the wrong type throws FieldError naming its key path.
namespace engine::json {

/// A type that declares its persisted fields with a static Fields() (see Field.h).
template <class T>
concept Record = detail::IsRecord<T>;

/// The JSON value of `value` (a record, a list of records, or any supported value form).
template <class T>
Json ToJson(const T& value) {
    return detail::Codec<T>::Write(value);
}

/// Compact JSON text of `value`: a record gives one object, keys in field order, e.g.
/// {"totalPayment":0.0,"lastRatedVersion":null,"tutorialInfoList":[]}.
/// Written straight from the values, without building the document first (the same text as
/// WriteText(ToJson(value)), at a fraction of the cost for a large record).
template <class T>
std::string Write(const T& value) {
    // Room for as much as the last text of this type took: a record that is written again and
    // again (the progress at every win) grows its text once instead of at every write.
    static thread_local std::size_t lastSize = 0;
    std::string out;
    out.reserve(lastSize + lastSize / 8);
    detail::Codec<T>::Append(out, value);
    lastSize = out.size();
    return out;
}

/// Appends the compact JSON text of `value` to `out`: the same bytes Write(value) gives. For a
/// writer that keeps a text and rewrites pieces of it.
template <class T>
void AppendTo(std::string& out, const T& value) {
    detail::Codec<T>::Append(out, value);
}

/// Reads `json` into `value`, keeping fields whose keys are absent. Throws FieldError.
/// When it throws, `value` may be partly filled; read into a copy to keep the old one.
template <class T>
void ReadInto(const Json& json, T& value, const ReadOptions& options = {}) {
    detail::Reader reader(options);
    detail::Codec<T>::Read(json, value, reader);
}

/// A new T (constructor defaults) filled from `json`. Throws FieldError.
template <class T>
T FromJson(const Json& json, const ReadOptions& options = {}) {
    T value{};
    ReadInto(json, value, options);
    return value;
}

/// A new T filled from JSON text, e.g. Parse<CommonData>(stored) or
/// Parse<std::vector<LevelInfo>>(file, {.keys = KeyMatch::IgnoreCase, .source = "Json/Levels"}).
/// Throws ParseError for malformed text and FieldError for a value of the wrong type.
template <class T>
T Parse(std::string_view text, const ReadOptions& options = {}) {
    return FromJson<T>(ParseText(text, options.source), options);
}

/// Fills `value` from JSON text, keeping fields whose keys are absent. Throws like Parse.
template <class T>
void ParseInto(std::string_view text, T& value, const ReadOptions& options = {}) {
    ReadInto(ParseText(text, options.source), value, options);
}

}  // namespace engine::json
