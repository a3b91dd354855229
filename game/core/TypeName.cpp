/*
 * Demangles a type's runtime name and trims it to the bare class name. When demangling fails, the
 * same trimming is applied to the raw name.
 */
#include "game/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace salon
{

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments keep their own namespaces; only the outer name is shortened.
    size_t end = name.find('<');
    // Without a '<', end is npos and the whole name is searched.
    size_t colon = name.rfind("::", end);
    if (colon != std::string::npos) name = name.substr(colon + 2);
    // "LevelData const*" loses its '*' here and its " const" below.
    while (!name.empty() && (name.back() == '*' || name.back() == '&' || name.back() == ' '))
        name.pop_back();
    const std::string constSuffix = " const";
    if (name.size() > constSuffix.size() && name.ends_with(constSuffix)) name.resize(name.size() - constSuffix.size());
    return name;
}

} // namespace salon
