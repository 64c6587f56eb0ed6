/*
 * Reads a location file into a LocationLayout and checks it on the way. ReadAsset takes the look
 * first, then the platforms with their path points, enemies and objects, then the tutorial hints.
 * The vector and list helpers do nothing once the reader has failed, and later steps rely on
 * reader.Ok() to see faults raised in child readers. A failed read can leave the layout partly
 * filled, so the caller has to check the reader before using it.
 */
#include "game/controllers/location_layout.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/data_reader.h"
#include "engine/core/json_text.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "game/controllers/template_settings.h"

namespace game
{

namespace
{

void ReadVec3(engine::DataReader& reader, std::string_view field, engine::Vec3& out, bool required)
{
    // An optional field that is absent leaves the output at the value it came with.
    if (!reader.Ok() || (!required && !reader.Has(field)))
    {
        return;
    }
    engine::DataReader vector = reader.Child(field);
    if (!reader.Ok())
    {
        return;
    }
    if (!vector.Value().is_array() || vector.Size() != 3)
    {
        reader.Fail(field, "expected an array of three numbers (x, y, z)");
        return;
    }
    for (std::size_t i = 0; i < 3; ++i)
    {
        const nlohmann::json& element = vector.Value()[i];
        if (!element.is_number())
        {
            reader.Fail(field, "expected an array of three numbers (x, y, z)");
            return;
        }
        const double value = element.get<double>();
        // Checked as a double, before narrowing to float. The finite test is needed on its own
        // because a NaN compares false with the limit and would slip past it. Elements before a
        // faulty one have already been written.
        if (!std::isfinite(value) || std::abs(value) > LocationLayout::MaxCoordinate)
        {
            reader.Fail(field, "every number must lie within +-" + std::to_string(int(LocationLayout::MaxCoordinate)));
            return;
        }
        out[int(i)] = float(value);
    }
}

void ReadPlacement(engine::DataReader& reader, Placement& out)
{
    ReadVec3(reader, "position", out.position, true);
    ReadVec3(reader, "rotation", out.rotation, false);
}

// Turns a name into an enum value by its position in the list, so the names must stand in the
// order of the enum's values, counted from 0: with Port, City, Airport, "City" gives Enum(1).
// Reordering either side alone would silently change what files mean.
template <typename Enum, std::size_t N>
void ReadEnum(engine::DataReader& reader, std::string_view field, const std::array<std::string_view, N>& names,
              Enum& out)
{
    std::string name;
    if (!reader.Read(field, name))
    {
        return;
    }
    for (std::size_t i = 0; i < N; ++i)
    {
        if (names[i] == name)
        {
            out = Enum(i);
            return;
        }
    }
    std::string expected;
    for (std::string_view candidate : names)
    {
        // Builds the list for the message: the first name gets just a quote, the later ones a
        // comma before it.
        expected += (expected.empty() ? "\"" : ", \"") + std::string(candidate) + "\"";
    }
    reader.Fail(field, "unknown value " + engine::JsonText::Excerpt(name) + " (expected one of " + expected + ")");
}

void ReadTemplate(engine::DataReader& reader, std::string& out)
{
    // The registry is asked only when a name was read, so a missing field is not reported a second
    // time as an unknown template.
    if (reader.Read("template", out) && !engine::Templates::Exists(out))
    {
        reader.Fail("template", "no template is registered as \"" + out + "\"");
    }
}

/// Calls `read` for every element of an optional array field of at most `max` elements.
template <typename T, typename ReadElement>
void ReadList(engine::DataReader& reader, std::string_view field, std::size_t max, std::vector<T>& out,
              ReadElement read)
{
    // An absent list is no fault here and leaves the output empty; callers that need elements
    // check for that themselves.
    if (!reader.Ok() || !reader.Has(field))
    {
        return;
    }
    engine::DataReader list = reader.Child(field);
    if (!list.Value().is_array())
    {
        reader.Fail(field, "expected an array");
        return;
    }
    // Tested before the reserve, so an overlong list costs no memory.
    if (list.Size() > max)
    {
        reader.Fail(field, std::to_string(list.Size()) + " elements, over the limit of " + std::to_string(max));
        return;
    }
    out.reserve(list.Size());
    // Stops at the first faulty element, which relies on a fault in an element showing in the
    // list's own reader.
    for (std::size_t i = 0; i < list.Size() && reader.Ok(); ++i)
    {
        engine::DataReader element = list.At(i);
        if (!element.Value().is_object())
        {
            element.Fail("", "expected an object");
            return;
        }
        // The element is added first and filled in place, so a faulty one remains in the list half
        // read.
        read(element, out.emplace_back());
    }
}

/// The instance's settings, checked by its template's own reader.
void ReadObjectSettings(engine::DataReader& reader, ObjectLayout& out)
{
    if (!reader.Ok() || !reader.Has("settings"))
    {
        return;
    }
    // Keeps a copy of the JSON in the layout, so the settings are still there when the object is
    // placed later.
    out.settings = reader.Value().at("settings");
    if (!out.settings.is_object())
    {
        reader.Fail("settings", "expected an object");
        return;
    }
    engine::DataReader settings = reader.Child("settings");
    // The template's path selects the checks, so it must have been read before this point.
    TemplateSettings::Check(out.templatePath, settings);
}

void ReadObject(engine::DataReader& reader, ObjectLayout& out)
{
    // The template comes first because the settings are checked against it.
    ReadTemplate(reader, out.templatePath);
    ReadPlacement(reader, out.placement);
    ReadObjectSettings(reader, out);
}

void ReadEnemy(engine::DataReader& reader, EnemyLayout& out)
{
    ReadTemplate(reader, out.templatePath);
    ReadPlacement(reader, out.placement);
    // Both flags are optional and keep the layout's defaults when absent.
    reader.ReadOptional("boss", out.isBoss);
    reader.ReadOptional("static", out.isStaticEnemy);
    ReadList(reader, "armor", LocationLayout::MaxArmorPlates, out.armor,
             [](engine::DataReader& plate, std::string& bone) { plate.Read("bone", bone); });
}

void ReadPlatform(engine::DataReader& reader, PlatformLayout& out)
{
    reader.Read("name", out.name);
    ReadPlacement(reader, out.placement);
    engine::DataReader shape = reader.Child("shape");
    ReadEnum(shape, "kind", std::array<std::string_view, 3>{"Port", "City", "Airport"}, out.kind);
    ReadVec3(shape, "size", out.size, true);
    // Tested only while the reader is still good; after a failed read the size could be a leftover
    // default and raise a misleading second fault. A side of exactly 0 is refused too.
    if (reader.Ok() && (out.size.x <= 0.0f || out.size.y <= 0.0f || out.size.z <= 0.0f))
    {
        shape.Fail("size", "every side must be above 0");
    }
    ReadList(reader, "pathPoints", LocationLayout::MaxPathPoints, out.pathPoints,
             [](engine::DataReader& point, PathPointLayout& layout)
             {
                 ReadEnum(point, "type", std::array<std::string_view, 3>{"Move", "Jump", "Enemies"}, layout.type);
                 ReadPlacement(point, layout.placement);
             });
    // Catches both a missing list and an empty one, since ReadList accepts either.
    if (reader.Ok() && out.pathPoints.empty())
    {
        reader.Fail("pathPoints", "a platform needs at least one path point");
    }
    ReadList(reader, "enemies", LocationLayout::MaxEnemies, out.enemies, ReadEnemy);
    ReadList(reader, "obstacles", LocationLayout::MaxObstacles, out.obstacles, ReadObject);
    ReadList(reader, "dangerousObstacles", LocationLayout::MaxObstacles, out.dangerousObstacles, ReadObject);
    ReadList(reader, "scenery", LocationLayout::MaxScenery, out.scenery, ReadObject);
}

} // namespace

void ReadAsset(engine::DataReader& reader, LocationLayout& layout)
{
    if (reader.Read("locationData", layout.locationDataPath))
    {
        // The look is loaded as part of the read, so a fault in it fails the location here instead
        // of when the level starts.
        auto look = engine::Resources::Load<game::LocationData>(layout.locationDataPath);
        if (look)
        {
            layout.locationData = look.Value();
        }
        else
        {
            reader.Fail("locationData", look.Error());
        }
    }
    // Needed because ReadList would pass over a missing field without a word.
    if (reader.Ok() && !reader.Has("platforms"))
    {
        reader.Fail("platforms", "missing");
    }
    ReadList(reader, "platforms", LocationLayout::MaxPlatforms, layout.platforms, ReadPlatform);
    // A limit on the sum as well as on each platform: several platforms may each be within their
    // own limit and still exceed the total together.
    std::size_t enemies = 0;
    for (const PlatformLayout& platform : layout.platforms)
    {
        enemies += platform.enemies.size();
    }
    if (reader.Ok() && enemies > LocationLayout::MaxEnemiesInAll)
    {
        reader.Fail("platforms", std::to_string(enemies) + " enemies in all, over the limit of " +
                                     std::to_string(LocationLayout::MaxEnemiesInAll));
    }
    // GameManager treats the last platform as the finish and looks for a boss on the one before
    // it, so a location needs both.
    if (reader.Ok() && layout.platforms.size() < 2)
    {
        reader.Fail("platforms", "a location needs at least two platforms");
    }
    // Hints are optional, but each one given must have a position.
    ReadList(reader, "tutorialHints", LocationLayout::MaxTutorialHints, layout.tutorialHints,
             [](engine::DataReader& hint, TutorialHintLayout& out)
             {
                 hint.Read("text", out.text);
                 ReadVec3(hint, "position", out.position, true);
             });
}

} // namespace game
