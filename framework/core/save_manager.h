#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/date_time.h"

namespace vantrel
{

/// The framework's only way to persist values: a typed facade over the application's default
/// save store. Every Save writes through at once; Load never creates a key. With no store open
/// (a bug in start-up), an error is logged and Load returns its default.
class SaveManager
{
public:
    /// For bool, std::int32_t, float, double and engine::DateTime.
    template <typename T>
    requires std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
        std::is_same_v<T, double> || std::is_same_v<T, engine::DateTime>
    static void Save(std::string_view identifier, T value) { SaveValue(identifier, value); }

    template <typename T>
    requires std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
        std::is_same_v<T, double> || std::is_same_v<T, engine::DateTime>
    static T Load(std::string_view identifier, T defaultValue) { return LoadValue(identifier, defaultValue); }

    /// A number that must lie within [min, max] (and be finite): a saved value outside it is damage or an old
    /// bug, so it gives the default and an error line naming the key.
    template <typename T>
    requires std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double>
    static T LoadInRange(std::string_view identifier, T defaultValue, T min, T max)
    {
        const T value = LoadValue(identifier, defaultValue);
        if (value >= min && value <= max) // false for NaN
        {
            return value;
        }
        ReportOutOfRange(identifier, double(value), double(min), double(max), double(defaultValue));
        return defaultValue;
    }

    /// A record stored as a whole object, as JSON text ("null" is a stored null).
    static void SaveRecord(std::string_view identifier, std::string_view jsonText);
    static std::optional<std::string> LoadRecord(std::string_view identifier);

    /// What the player should be told about the save, once, in the menu: that progress cannot be saved (the
    /// save folder or file cannot be written), or that a damaged save was set aside; empty when all is well.
    static std::string PlayerNotice();

    static bool Exists(std::string_view identifier);
    /// Removing an absent key does nothing.
    static void Delete(std::string_view identifier);
    /// Deletes the whole save file (every key of the application).
    static void DeleteAll();

private:
    static void ReportOutOfRange(std::string_view identifier, double value, double min, double max,
                                 double defaultValue);
    static void SaveValue(std::string_view identifier, bool value);
    static void SaveValue(std::string_view identifier, std::int32_t value);
    static void SaveValue(std::string_view identifier, float value);
    static void SaveValue(std::string_view identifier, double value);
    static void SaveValue(std::string_view identifier, engine::DateTime value);
    static bool LoadValue(std::string_view identifier, bool defaultValue);
    static std::int32_t LoadValue(std::string_view identifier, std::int32_t defaultValue);
    static float LoadValue(std::string_view identifier, float defaultValue);
    static double LoadValue(std::string_view identifier, double defaultValue);
    static engine::DateTime LoadValue(std::string_view identifier, engine::DateTime defaultValue);
};

} // namespace vantrel
