#pragma once

#include <string>
#include <typeinfo>

namespace salon
{
// The bare class name of a type for log lines and object names: "GameManager" for salon::GameManager,
// "LevelData" for salon::LevelData* (namespaces, pointers and qualifiers dropped).
std::string ShortTypeName(const std::type_info& type);

template <class T> std::string ShortTypeName()
{
    return ShortTypeName(typeid(T));
}
} // namespace salon
