/*
 * Routes saves, loads and deletes to the default save store. Each call fetches the store again, so
 * opening one takes effect at the next call. With no store open, these calls log an error; writes
 * and deletes then do nothing, and loads return the caller's default, or an empty optional for a
 * record.
 */
#include "framework/core/save_manager.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/save/save_store.h"

namespace vantrel
{

namespace
{

engine::SaveStore* Store(std::string_view identifier)
{
    engine::SaveStore* store = engine::SaveStore::Default();
    if (!store)
    {
        engine::Log::Error("No save store is open; '" + std::string(identifier) + "' is not saved or loaded");
    }
    return store;
}

// T comes from the public overload that was called, so a float is handed to the store as a float
// and is not widened to double on the way.
template <typename T>
void SaveThrough(std::string_view identifier, T value)
{
    if (engine::SaveStore* store = Store(identifier))
    {
        store->Save(identifier, value);
    }
}

template <typename T>
T LoadThrough(std::string_view identifier, T defaultValue)
{
    engine::SaveStore* store = Store(identifier);
    return store ? store->Load(identifier, defaultValue) : defaultValue;
}

} // namespace

void SaveManager::SaveValue(std::string_view identifier, bool value)
{
    SaveThrough(identifier, value);
}
void SaveManager::SaveValue(std::string_view identifier, std::int32_t value)
{
    SaveThrough(identifier, value);
}
void SaveManager::SaveValue(std::string_view identifier, float value)
{
    SaveThrough(identifier, value);
}
void SaveManager::SaveValue(std::string_view identifier, double value)
{
    SaveThrough(identifier, value);
}
void SaveManager::SaveValue(std::string_view identifier, engine::DateTime value)
{
    SaveThrough(identifier, value);
}
bool SaveManager::LoadValue(std::string_view identifier, bool defaultValue)
{
    return LoadThrough(identifier, defaultValue);
}
std::int32_t SaveManager::LoadValue(std::string_view identifier, std::int32_t defaultValue)
{
    return LoadThrough(identifier, defaultValue);
}
float SaveManager::LoadValue(std::string_view identifier, float defaultValue)
{
    return LoadThrough(identifier, defaultValue);
}
double SaveManager::LoadValue(std::string_view identifier, double defaultValue)
{
    return LoadThrough(identifier, defaultValue);
}
engine::DateTime SaveManager::LoadValue(std::string_view identifier, engine::DateTime defaultValue)
{
    return LoadThrough(identifier, defaultValue);
}

std::string SaveManager::PlayerNotice()
{
    const engine::SaveStore* store = engine::SaveStore::Default();
    // Asks for the store directly, not through Store(), so that a missing one gives an empty
    // notice without logging an error.
    if (!store)
    {
        return {};
    }
    // Tested first, so when both conditions hold the player is told only that progress cannot be
    // saved.
    if (!store->IsPersistent())
    {
        return "Progress cannot be saved on this device";
    }
    if (store->WasSetAside())
    {
        return "Your saved progress was damaged: starting afresh";
    }
    return {};
}

// Only logs the problem; putting the default in place of the value is left to the caller.
void SaveManager::ReportOutOfRange(std::string_view identifier, double value, double min, double max,
                                   double defaultValue)
{
    std::ostringstream line;
    // Streams print six significant digits by default, which would turn 1234567.5 into 1.23457e+06
    // and hide the value actually held.
    line.precision(12);
    line << "Save key '" << identifier << "' holds " << value << ", outside " << min << " to " << max
         << "; using the default " << defaultValue;
    engine::Log::Error(line.str());
}

void SaveManager::SaveRecord(std::string_view identifier, std::string_view jsonText)
{
    if (engine::SaveStore* store = Store(identifier))
    {
        store->SaveRecord(identifier, jsonText);
    }
}

std::optional<std::string> SaveManager::LoadRecord(std::string_view identifier)
{
    engine::SaveStore* store = Store(identifier);
    return store ? store->LoadRecord(identifier) : std::nullopt;
}

bool SaveManager::Exists(std::string_view identifier)
{
    engine::SaveStore* store = Store(identifier);
    // False can mean a missing key or no open store, so it does not prove by itself that nothing
    // was saved.
    return store && store->Exists(identifier);
}

void SaveManager::Delete(std::string_view identifier)
{
    if (engine::SaveStore* store = Store(identifier))
    {
        store->Delete(identifier);
    }
}

void SaveManager::DeleteAll()
{
    // No single key applies, so this text fills its place in the error message; nothing is looked
    // up under it.
    if (engine::SaveStore* store = Store("(all keys)"))
    {
        store->DeleteAll();
    }
}

} // namespace vantrel
