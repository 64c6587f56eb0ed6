#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine
{
class DataReader;
}

namespace game
{

/// What each placeable template accepts as per-instance "settings" in a location file. A template registers
/// one reader, which checks the settings object field by field (faults go to the reader, with their JSON
/// path); the location reader runs it on every placed instance, so a bad value is reported when the file is
/// read and by --check-content. The same reader function applies the settings when the instance is placed
/// (see ILayoutSettings). A template without a reader takes any settings.
class TemplateSettings
{
public:
    using Reader = std::function<void(engine::DataReader& settings)>;

    static void Register(std::string templatePath, Reader reader);
    static void Unregister(std::string_view templatePath);
    /// Runs the template's reader, if it has one, on a settings object.
    static void Check(std::string_view templatePath, engine::DataReader& settings);
    /// Fails on the first field of the settings object that is not one of `known` (a misspelt field).
    static void OnlyFields(engine::DataReader& settings, std::initializer_list<std::string_view> known);
};

} // namespace game
