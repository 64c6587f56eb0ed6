/*
 * Keeps one process-wide map from template path to settings reader, and runs the matching reader
 * on demand. Faults travel back in the DataReader that the caller passes in.
 */
#include "game/controllers/template_settings.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"

namespace game
{

namespace
{
// Built on first use, so a registration made during static initialisation finds it ready. The
// transparent comparator allows lookup by string_view without building a string.
std::map<std::string, TemplateSettings::Reader, std::less<>>& Readers()
{
    static std::map<std::string, TemplateSettings::Reader, std::less<>> readers;
    return readers;
}
} // namespace

void TemplateSettings::Register(std::string templatePath, Reader reader)
{
    // A second registration for the same path replaces the first.
    Readers()[std::move(templatePath)] = std::move(reader);
}

void TemplateSettings::Unregister(std::string_view templatePath)
{
    if (auto found = Readers().find(templatePath); found != Readers().end())
    {
        Readers().erase(found);
    }
}

void TemplateSettings::Check(std::string_view templatePath, engine::DataReader& settings)
{
    if (auto found = Readers().find(templatePath); found != Readers().end() && settings.Ok())
    {
        found->second(settings);
    }
}

void TemplateSettings::OnlyFields(engine::DataReader& settings, std::initializer_list<std::string_view> known)
{
    // A value that is not an object passes here without a fault of its own.
    if (!settings.Ok() || !settings.Value().is_object())
    {
        return;
    }
    for (const auto& [field, value] : settings.Value().items())
    {
        if (std::find(known.begin(), known.end(), std::string_view(field)) == known.end())
        {
            settings.Fail(field, "not a setting of this template");
            return;
        }
    }
}

} // namespace game
