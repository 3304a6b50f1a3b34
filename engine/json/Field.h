#pragma once

#include <string_view>

namespace engine::json {

/// One persisted field of a record: its JSON key and the member it maps to.
/// A record declares its fields once, in order, from a static Fields() function:
///
///     struct TutorialInfoData {
///         TutorialType tutorialType = TutorialType::Starter;
///         bool isCompleted = false;
///         static constexpr auto Fields() {
///             return std::tuple{ENGINE_JSON_FIELD(TutorialInfoData, tutorialType),
///                               ENGINE_JSON_FIELD(TutorialInfoData, isCompleted)};
///         }
///     };
///
/// A derived record lists its own fields, and may start with its base's:
/// `return std::tuple_cat(Base::Fields(), std::tuple{...});`.
template <class Class, class Member>
struct Field {
    std::string_view name;  ///< the JSON key, as written
    Member Class::*member;  ///< the member it reads and writes
};

template <class Class, class Member>
Field(const char*, Member Class::*) -> Field<Class, Member>;

}  // namespace engine::json

/// A field whose JSON key is the member's own name.
#define ENGINE_JSON_FIELD(Class, member) \
    ::engine::json::Field {              \
#member, &Class::member          \
    }
