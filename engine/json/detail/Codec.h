/*
 * Converts C++ values to and from JSON, with the conversion for a type picked at compile time by
 * specialising one template. A specialisation offers Write (a Json value), Append (text put
 * straight into a string) and Read (fill a value or raise FieldError); containers, optionals and
 * records call the one for their inner type, so nested data is handled by recursion. Append has to
 * give the bytes WriteText would give for Write's result, so a change to one needs the same change
 * in the other. One Reader accompanies a whole read with the options and the key path, which
 * becomes text only for an error.
 */
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/FieldError.h"
#include "engine/json/ReadOptions.h"
#include "engine/json/Text.h"

namespace engine::json::detail {

// Only asks that T::Fields() can be called without an object. A Fields() that returns no tuple of
// fields passes here and fails to compile inside the record codec.
template <class T>
concept IsRecord = requires {
    T::Fields();
};

/// Describes a JSON value's kind for error messages ("a string", "an integer" ...).
const char* KindName(const Json& value);

/// True when two member names match under `match` (ASCII case folding for IgnoreCase).
bool SameKey(std::string_view a, std::string_view b, KeyMatch match);

/// Shortest decimal form of a float as a double, so that the writer prints 0.1f as 0.1.
double ShortestFloat(float value);

/// Appends `value` as WriteText gives it.
void AppendValue(std::string& out, const Json& value);
/// Appends `text` as a JSON string, exactly as WriteText writes it (escapes, and invalid UTF-8
/// replaced); printable ASCII goes straight through.
void AppendString(std::string& out, std::string_view text);
/// Appends the decimal form of an integer.
void AppendInteger(std::string& out, long long value);
// Separate from the signed form because large unsigned values do not fit long long:
// 18446744073709551615 would come out as -1.
void AppendUnsigned(std::string& out, unsigned long long value);

/// Appends a member without looking for an existing one of the same name (the ordered object's
/// own insert searches linearly); callers guarantee names are distinct and reserve room first,
/// since members with const names are copied, not moved, when the storage grows.
inline void AppendMember(Json& object, std::string name, Json value) {
    auto& members = object.get_ref<Json::object_t&>();
    // The ordered object is a vector of pairs underneath; the cast reaches that vector's own
    // emplace_back, which does no search.
    static_cast<Json::object_t::Container&>(members).emplace_back(std::move(name),
                                                                  std::move(value));
}

/// State of one read: the options and the key path to the value being read.
class Reader {
  public:
    explicit Reader(const ReadOptions& options) : options_(options) {}

    KeyMatch Keys() const { return options_.keys; }
    /// Where bad fields are collected, or nullptr when they throw (ReadOptions::fieldErrors).
    std::vector<std::string>* FieldErrors() const { return options_.fieldErrors; }
    /// Depth of the key path, and a return to it after a field that failed below it.
    std::size_t Depth() const { return path_.size(); }
    // A throw skips the Pop calls on its way out, so whoever catches it cuts the path back to a
    // depth noted earlier.
    void Truncate(std::size_t depth) { path_.resize(depth); }

    /// Throws FieldError for the value at the current path.
    [[noreturn]] void Fail(const std::string& problem) const;
    /// Throws FieldError "expected <what>, found <kind of value>".
    [[noreturn]] void Expected(const char* what, const Json& found) const;

    // The step stores a view, not a copy, so the name must outlive it; the codecs pass names held
    // by the JSON being read.
    void PushKey(std::string_view key) { path_.push_back({key, 0, false}); }
    void PushIndex(std::size_t index) { path_.push_back({{}, index, true}); }
    void Pop() { path_.pop_back(); }

  private:
    struct Step {
        std::string_view key;
        std::size_t index;
        bool isIndex;
    };
    std::string Path() const;

    // Held by reference, so the options must live as long as the Reader.
    const ReadOptions& options_;
    std::vector<Step> path_;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

// The character types are left out so that they are refused rather than written as numbers. signed
// char and unsigned char stay in, which lets 8-bit integer fields work.
template <class T>
constexpr bool kIsInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
    !std::is_same_v<T, char32_t>;

// The fallback for a type that no specialisation takes. `Enable` serves the enable_if_t conditions
// below: a true one yields void and matches this default, a false one removes its specialisation.
// Two conditions true for the same type would make the choice ambiguous, so a new one must not
// overlap the others.
template <class T, class Enable = void>
struct Codec {
    static_assert(sizeof(T) == 0,
                  "engine::json: unsupported field type (use bool, integers, float, double, "
                  "std::string, std::optional, enumerations, std::vector, std::map or a record)");
};

template <>
struct Codec<bool> {
    static Json Write(bool value) { return value; }
    static void Append(std::string& out, bool value) { out += value ? "true" : "false"; }
    static void Read(const Json& json, bool& value, Reader& reader) {
        if (!json.is_boolean()) reader.Expected("a boolean", json);
        value = json.get<bool>();
    }
};

template <class T>
struct Codec<T, std::enable_if_t<kIsInteger<T>>> {
    static Json Write(T value) { return value; }
    static void Append(std::string& out, T value) {
        if constexpr (std::is_signed_v<T>)
            AppendInteger(out, static_cast<long long>(value));
        else
            AppendUnsigned(out, static_cast<unsigned long long>(value));
    }
    static void Read(const Json& json, T& value, Reader& reader) {
        // Must be tested first: is_number_integer() is also true for unsigned values, and one
        // above the int64 range would then be read as negative. The parser stores non-negative
        // integers as unsigned, so only the upper limit matters here: a std::uint8_t field takes
        // 255 and refuses 256.
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                reader.Fail("the integer " + std::to_string(v) + " does not fit this field");
            value = static_cast<T>(v);
        } else if (json.is_number_integer()) {
            const auto v = json.get<std::int64_t>();
            // in_range compares by value whatever the signedness, so -1 is refused for an unsigned
            // field instead of wrapping round to its maximum.
            if (!std::in_range<T>(v))
                reader.Fail("the integer " + std::to_string(v) + " does not fit this field");
            value = static_cast<T>(v);
        } else {
            // Also reached by 3.0, which counts as fractional, and by an integer too large for 64
            // bits, which the parser stores as a floating-point value.
            reader.Expected("an integer", json);
        }
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json Write(T value) {
        // An infinity written this way comes back as NaN, so it does not survive a round trip.
        if (!std::isfinite(value)) return nullptr;
        if constexpr (std::is_same_v<T, float>)
            return ShortestFloat(value);
        else
            return static_cast<double>(value);
    }
    static void Append(std::string& out, T value) { AppendValue(out, Write(value)); }
    static void Read(const Json& json, T& value, Reader& reader) {
        if (json.is_null())
            value = std::numeric_limits<T>::quiet_NaN();
        else if (json.is_number())
            value = static_cast<T>(json.get<double>());
        else
            reader.Expected("a number", json);
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static Json Write(T value) { return static_cast<Underlying>(value); }
    static void Append(std::string& out, T value) {
        Codec<Underlying>::Append(out, static_cast<Underlying>(value));
    }
    static void Read(const Json& json, T& value, Reader& reader) {
        // Going through the underlying integer brings in that codec's kind and range checks: with
        // std::uint8_t underneath, 256 fails.
        Underlying raw{};
        Codec<Underlying>::Read(json, raw, reader);
        value = static_cast<T>(raw);
    }
};

template <>
struct Codec<std::string> {
    static Json Write(const std::string& value) { return value; }
    static void Append(std::string& out, const std::string& value) { AppendString(out, value); }
    static void Read(const Json& json, std::string& value, Reader& reader) {
        if (!json.is_string()) reader.Expected("a string", json);
        value = json.get_ref<const std::string&>();
    }
};

template <>
struct Codec<Json> {
    static Json Write(const Json& value) { return value; }
    static void Append(std::string& out, const Json& value) { AppendValue(out, value); }
    static void Read(const Json& json, Json& value, Reader&) { value = json; }
};

template <class T>
struct Codec<T, std::enable_if_t<IsOptional<T>::value>> {
    using Inner = typename T::value_type;
    static Json Write(const T& value) {
        if (!value) return nullptr;
        return Codec<Inner>::Write(*value);
    }
    static void Append(std::string& out, const T& value) {
        if (!value)
            out += "null";
        else
            Codec<Inner>::Append(out, *value);
    }
    static void Read(const Json& json, T& value, Reader& reader) {
        // Null is taken before the inner codec sees it, so an optional float holding NaN is
        // written as null and comes back empty.
        if (json.is_null()) {
            value.reset();
            return;
        }
        // A value already held is the starting point: if it is a record with a = 1 and b = 2, the
        // JSON {"a":5} gives a = 5 and leaves b = 2.
        if (!value) value.emplace();
        Codec<Inner>::Read(json, *value, reader);
    }
};

template <class T>
struct Codec<T, std::enable_if_t<IsVector<T>::value>> {
    using Element = typename T::value_type;
    static Json Write(const T& value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(Codec<Element>::Write(element));
        return array;
    }
    static void Append(std::string& out, const T& value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            Codec<Element>::Append(out, element);
        }
        out += ']';
    }
    static void Read(const Json& json, T& value, Reader& reader) {
        if (!json.is_array()) reader.Expected("an array", json);
        // Filled apart and moved in at the end, so a throw part way leaves the old list untouched.
        T result;
        result.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            reader.PushIndex(i);
            Element element{};
            // An element that does not fit throws out of the loop and fails the whole list. When
            // errors are collected, a bad field inside a record element is caught further down
            // instead, and the list goes on.
            Codec<Element>::Read(json[i], element, reader);
            result.push_back(std::move(element));
            reader.Pop();
        }
        value = std::move(result);
    }
};

template <class T>
struct Codec<T, std::enable_if_t<IsMap<T>::value>> {
    using Key = typename T::key_type;
    using Mapped = typename T::mapped_type;
    static_assert(kIsInteger<Key> || std::is_same_v<Key, std::string>,
                  "engine::json: map keys must be integers or strings");

    static Json Write(const T& value) {
        Json object = Json::object();
        object.get_ref<Json::object_t&>().reserve(value.size());
        // Members follow the map's order: by default integer keys go by value (2 before 10) and
        // string keys by character ("10" before "2"). Map keys are unique, which AppendMember
        // relies on.
        for (const auto& [key, mapped] : value) {
            if constexpr (std::is_same_v<Key, std::string>)
                AppendMember(object, key, Codec<Mapped>::Write(mapped));
            else
                AppendMember(object, std::to_string(key), Codec<Mapped>::Write(mapped));
        }
        return object;
    }
    static void Append(std::string& out, const T& value) {
        out += '{';
        bool first = true;
        for (const auto& [key, mapped] : value) {
            if (!first) out += ',';
            first = false;
            if constexpr (std::is_same_v<Key, std::string>) {
                AppendString(out, key);
            } else {
                out += '"';
                Codec<Key>::Append(out, key);
                out += '"';
            }
            out += ':';
            Codec<Mapped>::Append(out, mapped);
        }
        out += '}';
    }
    static void Read(const Json& json, T& value, Reader& reader) {
        if (!json.is_object()) reader.Expected("an object", json);
        T result;
        for (const auto& [name, member] : json.items()) {
            reader.PushKey(name);
            Key key{};
            if constexpr (std::is_same_v<Key, std::string>) {
                key = name;
            } else {
                const char* end = name.data() + name.size();
                // The whole name must be used up: "12a" stops early and fails, and "+5" or " 5"
                // does not parse. "300" is out of range for a std::uint8_t key.
                auto [ptr, ec] = std::from_chars(name.data(), end, key);
                if (ec != std::errc() || ptr != end || name.empty())
                    reader.Fail("the member name is not a decimal integer key of this map");
            }
            Mapped mapped{};
            Codec<Mapped>::Read(member, mapped, reader);
            // Of two names that give the same key, such as "7" and "007", the later member wins.
            result[std::move(key)] = std::move(mapped);
            reader.Pop();
        }
        value = std::move(result);
    }
};

template <class T>
struct Codec<T, std::enable_if_t<IsRecord<T>>> {
    static Json Write(const T& record) {
        Json object = Json::object();
        object.get_ref<Json::object_t&>().reserve(std::tuple_size_v<decltype(T::Fields())>);
        std::apply(
            [&](const auto&... field) {
                (AppendMember(object, std::string(field.name),
                              Codec<FieldType<decltype(field)>>::Write(record.*(field.member))),
                 ...);
            },
            T::Fields());
        return object;
    }

    static void Append(std::string& out, const T& record) {
        // Each member's lead (`{"name":` for the first, `,"name":` for the others) is made once
        // per record type.
        [[maybe_unused]] static const std::array<std::string, kFieldCount> leads = Leads();
        // `i` moves in step with the fold, which runs left to right: fields a = 1 and b = 2 add
        // {"a": then 1, then ,"b": then 2.
        std::size_t i = 0;
        std::apply(
            [&](const auto&... field) {
                ((out += leads[i++],
                  Codec<FieldType<decltype(field)>>::Append(out, record.*(field.member))),
                 ...);
            },
            T::Fields());
        // The opening brace belongs to the first lead, so a record without fields still needs both
        // braces.
        out += kFieldCount == 0 ? "{}" : "}";
    }

    static void Read(const Json& json, T& record, Reader& reader) {
        if (!json.is_object()) reader.Expected("an object", json);
        const auto fields = T::Fields();
        const KeyMatch match = reader.Keys();
        // The document drives the loop, so with IgnoreCase the members "Id" and "id" both reach a
        // field named id, in document order.
        for (const auto& item : json.items()) {
            // Plain names rather than a structured binding: the lambda below captures them.
            const std::string& name = item.key();
            const Json& member = item.value();
            std::apply(
                [&](const auto&... field) {
                    // Every field whose name matches reads the member; names are distinct.
                    ((SameKey(name, field.name, match)
                          ? ReadField(member, record.*(field.member), name, reader)
                          : void()),
                     ...);
                },
                fields);
        }
    }

  private:
    static constexpr std::size_t kFieldCount = std::tuple_size_v<decltype(T::Fields())>;

    static std::array<std::string, kFieldCount> Leads() {
        [[maybe_unused]] std::array<std::string, kFieldCount> leads;
        std::size_t i = 0;
        auto lead = [&](std::string_view name) {
            std::string& text = leads[i];
            text.push_back(i == 0 ? '{' : ',');
            AppendString(text, name);
            text.push_back(':');
            ++i;
        };
        std::apply([&](const auto&... field) { (lead(field.name), ...); }, T::Fields());
        return leads;
    }

    // The member's declared type without const or reference, as the codecs match bare types only.
    // A field listed by a base's Fields() works too, since a pointer to a base member applies to a
    // derived T.
    template <class F>
    using FieldType = std::remove_cvref_t<decltype(std::declval<T&>().*(std::declval<F>().member))>;

    template <class M>
    static void ReadField(const Json& json, M& member, std::string_view name, Reader& reader) {
        // `name` is the document's spelling, not the field's, so an error path shows what the text
        // holds.
        reader.PushKey(name);
        // Errors are collected only here, at record fields; a top-level value of the wrong kind
        // still throws with a collector set.
        if (std::vector<std::string>* errors = reader.FieldErrors()) {
            // Read into a copy, so a field that fails half way keeps its old value whole.
            const std::size_t depth = reader.Depth();
            // Starting from the current value rather than a blank one lets a nested record keep
            // the parts the JSON leaves out.
            M value = member;
            try {
                Codec<M>::Read(json, value, reader);
                member = std::move(value);
            } catch (const FieldError& e) {
                // If the third element of a top-level record's list `scores` fails, the path still
                // holds scores and [2] while `depth` is 1; cutting to 1 leaves the key for the Pop
                // below.
                reader.Truncate(depth);
                errors->push_back(e.what());
            }
        } else {
            // Filled in place: a throw from here ends the whole read, and fields read earlier keep
            // their new values.
            Codec<M>::Read(json, member, reader);
        }
        reader.Pop();
    }
};

}  // namespace engine::json::detail
