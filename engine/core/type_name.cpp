#include "engine/core/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine
{

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto templateStart = name.find('<');
    if (templateStart != std::string::npos)
    {
        name.erase(templateStart);
    }
    const auto lastScope = name.rfind("::");
    if (lastScope != std::string::npos)
    {
        name.erase(0, lastScope + 2);
    }
    return name;
}

} // namespace engine
