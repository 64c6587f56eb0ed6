/*
 * Reduces a runtime type's name to its bare class name by demangling it, stripping template
 * arguments and cutting the leading scopes.
 */
#include "engine/core/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine
{

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop every template argument list, not only the first: "Holder<int>::Part" is a Part.
    std::string name;
    // Counts nested brackets: "a::Holder<b::C<int>>::Part" reaches depth 2, leaves
    // "a::Holder::Part" and ends as "Part".
    int depth = 0;
    for (const char c : full)
    {
        if (c == '<')
        {
            ++depth;
        }
        else if (c == '>')
        {
            --depth;
        }
        else if (depth == 0)
        {
            name += c;
        }
    }
    const auto lastScope = name.rfind("::");
    if (lastScope != std::string::npos)
    {
        name.erase(0, lastScope + 2);
    }
    return name;
}

} // namespace engine
