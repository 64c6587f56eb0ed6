#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/date_time.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

namespace detail
{
/// Closes a SQLite connection or finalizes a statement: the deleter of the handles below.
struct SqliteRelease
{
    void operator()(sqlite3* database) const;
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteRelease>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteRelease>;
} // namespace detail

/// The game's key-value save store: one SQLite file, `save.db`, in the save directory.
///
/// Each key holds one typed value (bool, int32, float, double, date-time or a JSON record)
/// and remembers the type it was written with; a read with another type gets its default
/// and an error line. Every Save is its own transaction, written through at once: when it
/// returns true the value is on disk and survives a crash (WAL journal, synchronous=FULL).
///
/// Opening never fails: a damaged file is moved aside as `save.db.corrupt-<timestamp>` and
/// the store starts empty; a file that can be read but not written is loaded into memory; when
/// no file can be opened at all the store keeps its values in memory for the rest of the run. Both are logged as
/// errors. I/O failures later on are logged and reported by the return value; nothing here throws.
///
/// Main-thread use only.
class SaveStore
{
public:
    static constexpr const char* FileName = "save.db";

    /// Opens or creates `directory/save.db`, creating the directory when it is missing.
    explicit SaveStore(std::filesystem::path directory);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    /// The save file: `directory/save.db` (also when the store fell back to memory).
    const std::filesystem::path& Path() const { return path; }
    /// False when the file could not be opened and values live in memory only.
    bool IsPersistent() const { return persistent; }
    /// True when the file could only be read: its values were loaded, and what is saved from now on lives in
    /// memory only (a read-only folder or file).
    bool IsReadOnlyCopy() const { return readOnlyCopy; }
    /// True when a damaged file was moved aside at opening and the store started empty.
    bool WasSetAside() const { return setAside; }

    /// Writes the value under the key, replacing whatever the key held (of any type).
    /// @return true once the value is durable; false (and an error line) on an I/O failure.
    bool Save(std::string_view key, bool value);
    bool Save(std::string_view key, std::int32_t value);
    bool Save(std::string_view key, float value);
    bool Save(std::string_view key, double value);
    bool Save(std::string_view key, DateTime value);
    /// No silent conversions: a `long`, `unsigned`, `const char*`... must be cast to one of
    /// the stored types by the caller.
    template <typename T>
    bool Save(std::string_view key, T value) = delete;
    /// Writes JSON text under the key. "null" is a record like any other (it exists and reads
    /// back as "null"). @return false (and an error line) when the text is not valid JSON or
    /// on an I/O failure.
    bool SaveRecord(std::string_view key, std::string_view jsonText);

    /// The value under the key, or the default when the key is absent. Never creates the key.
    /// A key written with another type gives the default and an error line naming the key
    /// and both types.
    bool Load(std::string_view key, bool defaultValue) const;
    std::int32_t Load(std::string_view key, std::int32_t defaultValue) const;
    float Load(std::string_view key, float defaultValue) const;
    double Load(std::string_view key, double defaultValue) const;
    DateTime Load(std::string_view key, DateTime defaultValue) const;
    template <typename T>
    T Load(std::string_view key, T defaultValue) const = delete;
    /// The JSON text under the key; nullopt when the key is absent (or holds another type,
    /// with an error line).
    std::optional<std::string> LoadRecord(std::string_view key) const;

    /// True when the key holds a value of any type.
    bool Exists(std::string_view key) const;
    /// Removes the key; an absent key is not an error.
    void Delete(std::string_view key);
    /// Removes the save file (with its -wal and -shm) and reopens an empty store in its place.
    void DeleteAll();

    /// The application's store, set by the app at start-up; nullptr until then. A store
    /// that is the default clears it when it is destroyed.
    static SaveStore* Default();
    static void SetDefault(SaveStore* store);

private:
    enum class ValueType
    {
        Bool,
        Int32,
        Float,
        Double,
        DateTime,
        Record,
    };
    /// A value as the database holds it: an integer (bool, int32, ticks), a real or record text.
    using Stored = std::variant<std::int64_t, double, std::string_view>;
    using Loaded = std::variant<std::int64_t, double, std::string>;
    struct OpenFailure
    {
        std::string reason;
        /// The file is there but is not a sound save file: move it aside rather than give up.
        bool damaged = false;
    };

    static std::string_view TypeName(ValueType type);

    void Open();
    /// Opens the named database (a file path or ":memory:") ready for use; on failure it stays closed.
    bool TryOpen(const std::string& name, OpenFailure& failure);
    bool CheckFile(OpenFailure& failure);
    bool Configure(const std::string& name, OpenFailure& failure);
    bool PrepareStatements(OpenFailure& failure);
    void Close();
    bool MoveAside(std::string_view reason);
    /// Loads a file that cannot be written into an in-memory store, so that its progress is kept.
    bool OpenReadOnlyCopy(OpenFailure& failure);
    bool RemoveFiles() const;
    void LogFailure(std::string_view action, std::string_view key) const;

    bool Write(std::string_view key, ValueType type, const Stored& value);
    std::optional<Loaded> Read(std::string_view key, ValueType type) const;

    std::filesystem::path directory;
    std::filesystem::path path;
    bool persistent = false;
    bool readOnlyCopy = false;
    bool setAside = false;
    // Declared before the statements, so that the statements are finalized first.
    detail::SqliteDatabase database;
    detail::SqliteStatement writeStatement;
    detail::SqliteStatement readStatement;
    detail::SqliteStatement existsStatement;
    detail::SqliteStatement deleteStatement;
};

} // namespace engine
