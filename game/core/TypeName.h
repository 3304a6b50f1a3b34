#pragma once

#include <string>
#include <typeinfo>

namespace tumblix {

/// The class name of `type` without its namespaces:
/// "tumblix::AudioManager" gives "AudioManager".
std::string TypeName(const std::type_info& type);

/// TypeName of T.
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace tumblix
