#pragma once

#include <cstdint>
#include <string>

#include "engine/core/multicast.h"

namespace engine
{

/// An integer the debug console shows and lets the developer edit. It keeps its value; every
/// change of value raises OnChanged with the variable. Main-thread use only.
class ConsoleIntVariable
{
public:
    ConsoleIntVariable(std::string variableName, std::int32_t defaultValue, std::uint32_t variableFlags = 0)
        : name(std::move(variableName)), value(defaultValue), initial(defaultValue), flags(variableFlags)
    {
    }

    const std::string& Name() const { return name; }
    std::int32_t Value() const { return value; }
    std::int32_t DefaultValue() const { return initial; }
    std::uint32_t Flags() const { return flags; }
    /// Stores the value and, when it differs from the old one, raises OnChanged.
    void SetValue(std::int32_t newValue)
    {
        if (newValue == value)
        {
            return;
        }
        value = newValue;
        OnChanged.Raise(*this);
    }

    Multicast<ConsoleIntVariable&> OnChanged;

private:
    std::string name;
    std::int32_t value;
    std::int32_t initial;
    std::uint32_t flags;
};

} // namespace engine
