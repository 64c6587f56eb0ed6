/*
 * Keeps typed values by key in one SQLite table; the Save and Load overloads all go through Write
 * and Read. The constructor calls Open, which tries the file on disk, then a fresh file once a
 * damaged one is moved aside, then a memory copy of a file that cannot be written, and last an
 * empty memory database. What succeeds leaves a connection and four prepared statements that later
 * calls share. If nothing does, these are null, and calls report failure or fall back to defaults.
 */
#include "engine/save/save_store.h"

#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/save/json_syntax.h"
#include "engine/save/save_files.h"

namespace engine
{

namespace
{

// Not owned. The destructor of the store it points to clears it.
SaveStore* defaultStore = nullptr;

// STRICT with an ANY column keeps every value exactly as bound: record text "42" stays text.
constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS entries ("
                                       "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value ANY"
                                       ") STRICT, WITHOUT ROWID";
// Saving an existing key replaces its type as well as its value, so a key may change type; from
// then on only the new type reads it.
constexpr const char* WriteSql = "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* ReadSql = "SELECT type, value FROM entries WHERE key = ?1";
constexpr const char* ExistsSql = "SELECT 1 FROM entries WHERE key = ?1";
constexpr const char* DeleteSql = "DELETE FROM entries WHERE key = ?1";

/// Resets a kept statement and drops its bindings when the scope ends, so that no statement
/// holds a read transaction open (or points at a caller's string) between calls.
class StatementScope
{
public:
    explicit StatementScope(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementScope()
    {
        // The result is ignored: sqlite3_reset repeats the failure of the last step, which callers
        // take from the step itself.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    // A copy would reset the statement while the first scope still uses it.
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* statement;
};

/// Binds text without copying it; the caller's text must outlive the step (a StatementScope does).
int BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The view points into SQLite's own buffer and ends with the next step or reset, so copy the text
// before the StatementScope closes. The text is fetched before its length because fetching may
// convert the value and change the byte count. SQL NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string_view(text, std::size_t(sqlite3_column_bytes(statement, column)))
                           : std::string_view();
}

bool IsDamage(int status)
{
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = status & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// Runs a statement that returns text and keeps the first column of its first row.
int QueryText(sqlite3* database, const char* sql, std::string& firstValue)
{
    sqlite3_stmt* raw = nullptr;
    int status = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    // Takes ownership before the status is looked at, so each return finalizes the statement.
    const detail::SqliteStatement statement(raw);
    if (status != SQLITE_OK)
    {
        return status;
    }
    status = sqlite3_step(statement.get());
    if (status == SQLITE_ROW)
    {
        firstValue = ColumnText(statement.get(), 0);
        return SQLITE_OK;
    }
    // A statement without rows is a success that leaves firstValue untouched.
    return status == SQLITE_DONE ? SQLITE_OK : status;
}

/// While a file has not passed its check, closing it must leave it exactly as found: no checkpoint
/// of its WAL into it, and the WAL itself kept.
void KeepWalOnClose(sqlite3* database, bool keep)
{
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    int persist = keep ? 1 : 0;
    sqlite3_file_control(database, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

// SQLite's WAL and its shared-memory index. They belong to the database file beside them and must
// be moved or removed together with it.
constexpr std::string_view CompanionSuffixes[] = {"-wal", "-shm"};

} // namespace

void detail::SqliteRelease::operator()(sqlite3* database) const
{
    // Unlike sqlite3_close, this accepts a connection with unfinalized statements and completes
    // the close once they are gone.
    sqlite3_close_v2(database);
}

void detail::SqliteRelease::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

// The parameter is moved from first, so path is built from the member. This needs directory to be
// declared before path in the class.
SaveStore::SaveStore(std::filesystem::path directory)
    : directory(std::move(directory)), path(this->directory / FileName)
{
    Open();
}

SaveStore::~SaveStore()
{
    // Another store may have become the default since; that one stays.
    if (defaultStore == this)
    {
        defaultStore = nullptr;
    }
}

SaveStore* SaveStore::Default()
{
    return defaultStore;
}

void SaveStore::SetDefault(SaveStore* store)
{
    defaultStore = store;
}

// These names are stored in the type column and compared by Read. Changing one makes existing rows
// of that type load as defaults.
std::string_view SaveStore::TypeName(ValueType type)
{
    switch (type)
    {
    case ValueType::Bool:
        return "bool";
    case ValueType::Int32:
        return "int32";
    case ValueType::Float:
        return "float";
    case ValueType::Double:
        return "double";
    case ValueType::DateTime:
        return "datetime";
    case ValueType::Record:
        return "record";
    }
    return "?";
}

// ---------------------------------------------------------------------------------------------
// Opening

void SaveStore::Open()
{
    // A directory that cannot be made shows up as a file that cannot be opened. The file is made private
    // before SQLite opens it; its WAL and index take its mode.
    PrivateFiles::MakeFolders(directory);
    PrivateFiles::Create(path);

    OpenFailure failure;
    persistent = TryOpen(path.string(), failure);
    // Only damage justifies moving the file: one that is merely locked or write-protected stays in
    // place. A failed second attempt overwrites failure, so the steps below judge the fresh file,
    // not the one moved away.
    if (!persistent && failure.damaged && MoveAside(failure.reason))
    {
        setAside = true;
        PrivateFiles::Create(path);
        persistent = TryOpen(path.string(), failure);
    }
    if (persistent)
    {
        return;
    }
    OpenFailure readFailure;
    // A file still marked as damaged is not copied. Taken separates a file that exists but cannot
    // be written from one that is not there at all, where there is nothing to load.
    if (!failure.damaged && SaveFiles::Taken(path) && OpenReadOnlyCopy(readFailure))
    {
        readOnlyCopy = true;
        Log::Error("The save file " + path.string() + " cannot be written (" + failure.reason +
                   "); its values are loaded, and what is saved from now on is kept in memory for this run only");
        return;
    }
    Log::Error("Could not open the save file " + path.string() + " (" + failure.reason +
               "); saved values are kept in memory for this run only");
    OpenFailure memoryFailure;
    // persistent remains false even when this succeeds, since nothing reaches the disk.
    if (!TryOpen(":memory:", memoryFailure))
    {
        Log::Error("Could not open an in-memory save store either: " + memoryFailure.reason);
    }
}

bool SaveStore::TryOpen(const std::string& name, OpenFailure& failure)
{
    sqlite3* raw = nullptr;
    // One thread uses the connection (the main thread), so SQLite's own per-connection mutex is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int status = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // Kept even when opening failed: SQLite usually still returns a handle, which carries the
    // error message and has to be closed.
    database.reset(raw);
    if (status != SQLITE_OK)
    {
        // There is no handle when SQLite could not allocate one; the message then comes from the
        // status alone.
        failure = {raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(status), false};
    }
    else if (sqlite3_db_readonly(raw, "main") == 1)
    {
        failure = {"the file is read-only", false}; // SQLite opens a write-protected file for reading only
    }
    else if (CheckFile(failure) && Configure(name, failure) && PrepareStatements(failure))
    {
        return true;
    }
    // Comes after failure is filled in, because the messages are read from the connection.
    Close();
    return false;
}

bool SaveStore::OpenReadOnlyCopy(OpenFailure& failure)
{
    // Read as it is, WAL and all, when SQLite can; else as an immutable file (a folder that cannot even hold
    // the WAL's index has no WAL of ours in it to miss).
    const std::string uri = "file:" + SaveFiles::UriPath(path.string());
    for (const std::string& name : {uri, uri + "?immutable=1"})
    {
        sqlite3* raw = nullptr;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        const int status = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        // Closes the source at the end of each turn, after the backup that reads from it is
        // finished.
        const detail::SqliteDatabase source(raw);
        std::string check;
        // Both the status and the text count, as quick_check reports problems in its rows while
        // the query itself succeeds.
        if (status != SQLITE_OK || QueryText(raw, "PRAGMA quick_check", check) != SQLITE_OK || check != "ok")
        {
            failure = {raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(status), false};
            continue;
        }
        sqlite3* memory = nullptr;
        sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        database.reset(memory);
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", raw, "main");
        // A page count of -1 copies the whole database in one step, and only SQLITE_DONE means
        // that the copy is complete.
        const bool copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        // Has to run before the copy is used or either connection closed; it accepts the null of a
        // failed init.
        sqlite3_backup_finish(backup);
        // The copy gets the same setup as a file, so a source without the entries table ends up
        // with an empty one.
        if (copied && Configure(":memory:", failure) && PrepareStatements(failure))
        {
            return true;
        }
        failure = {sqlite3_errmsg(memory), false};
        Close();
    }
    return false;
}

bool SaveStore::CheckFile(OpenFailure& failure)
{
    sqlite3* raw = database.get();
    sqlite3_extended_result_codes(raw, 1);
    // Check before anything writes (switching the journal mode rewrites the file header; closing
    // checkpoints the WAL): a damaged file must be kept as it was found.
    KeepWalOnClose(raw, true);
    std::string check;
    const int status = QueryText(raw, "PRAGMA quick_check", check);
    if (status != SQLITE_OK)
    {
        // A busy or I/O error is not damage, so Open then leaves the file where it is.
        failure = {sqlite3_errmsg(raw), IsDamage(status)};
        return false;
    }
    // Here the query worked but its first row names a problem instead of "ok". An empty result
    // counts as damage too.
    if (check != "ok")
    {
        failure = {"quick_check: " + check, true};
        return false;
    }
    // Reached only by a file that passed. Both failures return with the flags still set, so the
    // Close in TryOpen leaves the WAL alone.
    KeepWalOnClose(raw, false);
    return true;
}

bool SaveStore::Configure(const std::string& name, OpenFailure& failure)
{
    sqlite3* raw = database.get();
    std::string journalMode;
    if (QueryText(raw, "PRAGMA journal_mode=WAL", journalMode) == SQLITE_OK && journalMode != "wal" &&
        name != ":memory:")
    {
        Log::Warning("The save file " + name + " keeps the " + journalMode + " journal instead of WAL");
    }
    // In WAL mode FULL syncs the log at every commit. Each Write commits on its own, so a save
    // that returned true is meant to outlast a power cut.
    if (sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(raw, CreateTableSql, nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        failure = {sqlite3_errmsg(raw), IsDamage(sqlite3_extended_errcode(raw))};
        return false;
    }
    return true;
}

bool SaveStore::PrepareStatements(OpenFailure& failure)
{
    const std::pair<detail::SqliteStatement*, const char*> statements[] = {
        {&writeStatement, WriteSql},
        {&readStatement, ReadSql},
        {&existsStatement, ExistsSql},
        {&deleteStatement, DeleteSql},
    };
    for (const auto& [statement, sql] : statements)
    {
        sqlite3_stmt* raw = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused for long.
        const int status = sqlite3_prepare_v3(database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (status != SQLITE_OK)
        {
            // Our statements do not fit the file's own "entries" table: it is not a save file of ours.
            const int primary = status & 0xff;
            // CREATE TABLE IF NOT EXISTS accepts whatever "entries" table is there, so a missing
            // column shows up only now, as SQLITE_ERROR. Counting it as damage makes Open move the
            // file aside and start a new one.
            failure = {sqlite3_errmsg(database.get()), primary == SQLITE_ERROR || IsDamage(status)};
            return false;
        }
    }
    return true;
}

// Releases the statements before the connection they belong to. Calling it on a closed store
// changes nothing.
void SaveStore::Close()
{
    writeStatement.reset();
    readStatement.reset();
    existsStatement.reset();
    deleteStatement.reset();
    database.reset();
}

bool SaveStore::MoveAside(std::string_view reason)
{
    const std::filesystem::path target = SaveFiles::AsideName(path);
    std::error_code error;
    std::filesystem::rename(path, target, error);
    // The WAL of a damaged file must not be replayed onto the fresh one: it goes along, or we stop.
    for (std::string_view suffix : CompanionSuffixes)
    {
        const std::filesystem::path companion = SaveFiles::WithSuffix(path, suffix);
        // Once a rename has failed the rest are skipped, so error keeps the first cause. A
        // companion that does not exist is no failure.
        if (!error && SaveFiles::Taken(companion))
        {
            std::filesystem::rename(companion, SaveFiles::WithSuffix(target, suffix), error);
        }
    }
    if (error)
    {
        Log::Error("The save file " + path.string() + " is damaged (" + std::string(reason) +
                   ") and could not be moved to " + target.string() + ": " + error.message());
        // This keeps Open from creating a fresh file here; it goes on to a memory database.
        return false;
    }
    Log::Error("The save file " + path.string() + " is damaged (" + std::string(reason) + "); moved it to " +
               target.string() + " and started an empty store");
    return true;
}

// ---------------------------------------------------------------------------------------------
// Writing and reading

bool SaveStore::Save(std::string_view key, bool value)
{
    return Write(key, ValueType::Bool, std::int64_t{value});
}

bool SaveStore::Save(std::string_view key, std::int32_t value)
{
    return Write(key, ValueType::Int32, std::int64_t{value});
}

bool SaveStore::Save(std::string_view key, float value)
{
    // Each float is exact as a double, so narrowing it again in Load gives back the saved value.
    return Write(key, ValueType::Float, double{value});
}

bool SaveStore::Save(std::string_view key, double value)
{
    return Write(key, ValueType::Double, value);
}

bool SaveStore::Save(std::string_view key, DateTime value)
{
    return Write(key, ValueType::DateTime, value.ticks);
}

bool SaveStore::SaveRecord(std::string_view key, std::string_view jsonText)
{
    // Checked before anything is written, so a rejected record leaves the key's earlier value in
    // place.
    if (!JsonSyntax::IsJson(jsonText))
    {
        Log::Error("Did not save key '" + std::string(key) + "': its record is not valid JSON");
        return false;
    }
    return Write(key, ValueType::Record, jsonText);
}

bool SaveStore::Load(std::string_view key, bool defaultValue) const
{
    const std::optional<Loaded> loaded = Read(key, ValueType::Bool);
    // Read chooses the variant's alternative by the type asked for, so std::get matches it here
    // and in the other loads.
    return loaded ? std::get<std::int64_t>(*loaded) != 0 : defaultValue;
}

std::int32_t SaveStore::Load(std::string_view key, std::int32_t defaultValue) const
{
    const std::optional<Loaded> loaded = Read(key, ValueType::Int32);
    // Save writes rows of this type from an int32, so the narrowing loses nothing.
    return loaded ? std::int32_t(std::get<std::int64_t>(*loaded)) : defaultValue;
}

float SaveStore::Load(std::string_view key, float defaultValue) const
{
    const std::optional<Loaded> loaded = Read(key, ValueType::Float);
    return loaded ? float(std::get<double>(*loaded)) : defaultValue;
}

double SaveStore::Load(std::string_view key, double defaultValue) const
{
    const std::optional<Loaded> loaded = Read(key, ValueType::Double);
    return loaded ? std::get<double>(*loaded) : defaultValue;
}

DateTime SaveStore::Load(std::string_view key, DateTime defaultValue) const
{
    const std::optional<Loaded> loaded = Read(key, ValueType::DateTime);
    return loaded ? DateTime{std::get<std::int64_t>(*loaded)} : defaultValue;
}

std::optional<std::string> SaveStore::LoadRecord(std::string_view key) const
{
    std::optional<Loaded> loaded = Read(key, ValueType::Record);
    if (!loaded)
    {
        return std::nullopt;
    }
    // The dereferenced optional is an lvalue; without the move the whole text would be copied.
    return std::move(std::get<std::string>(*loaded));
}

// Binds the key, type name and value to ?1, ?2 and ?3 of WriteSql and runs it. Returns true only
// when the step completes; failures are logged.
bool SaveStore::Write(std::string_view key, ValueType type, const Stored& value)
{
    sqlite3_stmt* statement = writeStatement.get();
    if (statement == nullptr)
    {
        LogFailure("save", key);
        return false;
    }
    // Declared before the first binding, so that every way out below drops the bindings.
    const StatementScope scope(statement);
    const int valueStatus = std::visit(
        [statement](const auto& stored)
        {
            using T = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
            {
                return sqlite3_bind_int64(statement, 3, stored);
            }
            else if constexpr (std::is_same_v<T, double>)
            {
                return sqlite3_bind_double(statement, 3, stored); // NaN is stored as NULL
            }
            else
            {
                return BindText(statement, 3, stored);
            }
        },
        value);
    // Evaluation stops at the first failure, so the statement is stepped only with all three
    // values bound.
    if (BindText(statement, 1, key) != SQLITE_OK || BindText(statement, 2, TypeName(type)) != SQLITE_OK ||
        valueStatus != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE)
    {
        LogFailure("save", key);
        return false;
    }
    return true;
}

// Gives the stored value in the alternative that suits the type, or nothing, which the callers
// turn into their default. An absent key or a store that is not open is silent; an SQLite error or
// a type mismatch is logged.
std::optional<SaveStore::Loaded> SaveStore::Read(std::string_view key, ValueType type) const
{
    sqlite3_stmt* statement = readStatement.get();
    if (statement == nullptr)
    {
        return std::nullopt;
    }
    const StatementScope scope(statement);
    BindText(statement, 1, key);
    const int status = sqlite3_step(statement);
    if (status != SQLITE_ROW)
    {
        if (status != SQLITE_DONE)
        {
            LogFailure("load", key);
        }
        return std::nullopt;
    }
    const std::string_view storedType = ColumnText(statement, 0);
    // Types must match exactly, with no conversion: a key saved as int32 and loaded as double
    // gives the default.
    if (storedType != TypeName(type))
    {
        Log::Error("Save key '" + std::string(key) + "' was written as " + std::string(storedType) + " but read as " +
                   std::string(TypeName(type)) + "; using the default");
        return std::nullopt;
    }
    switch (type)
    {
    case ValueType::Bool:
    case ValueType::Int32:
    case ValueType::DateTime:
        return Loaded{std::int64_t{sqlite3_column_int64(statement, 1)}};
    case ValueType::Float:
    case ValueType::Double:
        // Undoes the NULL that Write stores for NaN; sqlite3_column_double alone would return 0.0
        // for it.
        return Loaded{sqlite3_column_type(statement, 1) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                                       : sqlite3_column_double(statement, 1)};
    case ValueType::Record:
        // Copied into a string because the row's buffer does not outlive the scope above.
        return Loaded{std::string(ColumnText(statement, 1))};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Keys and files

bool SaveStore::Exists(std::string_view key) const
{
    // Looks at the key alone, so it can return true for a key whose Load gives the default because
    // of its type.
    sqlite3_stmt* statement = existsStatement.get();
    if (statement == nullptr)
    {
        return false;
    }
    const StatementScope scope(statement);
    BindText(statement, 1, key);
    const int status = sqlite3_step(statement);
    if (status != SQLITE_ROW && status != SQLITE_DONE)
    {
        LogFailure("look up", key);
    }
    // False also covers a failed lookup, which only the log tells from an absent key.
    return status == SQLITE_ROW;
}

void SaveStore::Delete(std::string_view key)
{
    sqlite3_stmt* statement = deleteStatement.get();
    if (statement == nullptr)
    {
        return;
    }
    const StatementScope scope(statement);
    BindText(statement, 1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE and is no failure.
    if (sqlite3_step(statement) != SQLITE_DONE)
    {
        LogFailure("delete", key);
    }
}

void SaveStore::DeleteAll()
{
    // The connection must be closed before its files are removed, or it would go on using files
    // that no longer have a name.
    Close();
    const bool removed = RemoveFiles();
    // Open only ever sets these two to true, so they are cleared here first.
    readOnlyCopy = false;
    setAside = false;
    Open();
    // If a file could not be removed, Open may have loaded the old values again, so the rows are
    // deleted with SQL. On a memory copy this empties the copy, not the file.
    if (!removed && database != nullptr &&
        sqlite3_exec(database.get(), "DELETE FROM entries", nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        LogFailure("delete all", "*");
    }
}

bool SaveStore::RemoveFiles() const
{
    bool removed = true;
    // The empty suffix stands for the save file itself. A failure does not end the loop, so the
    // others are still tried.
    for (std::string_view suffix : {std::string_view(), CompanionSuffixes[0], CompanionSuffixes[1]})
    {
        const std::filesystem::path file = SaveFiles::WithSuffix(path, suffix);
        std::error_code error;
        std::filesystem::remove(file, error);
        // A file that is not there, or a place that cannot hold one, leaves nothing to remove.
        if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        {
            Log::Error("Could not remove the save file " + file.string() + ": " + error.message());
            removed = false;
        }
    }
    return removed;
}

void SaveStore::LogFailure(std::string_view action, std::string_view key) const
{
    // sqlite3_errmsg describes the connection's latest call, so log a failure before making
    // another one.
    const char* reason = database != nullptr ? sqlite3_errmsg(database.get()) : "the store is not open";
    Log::Error("Could not " + std::string(action) + " save key '" + std::string(key) + "' in " + path.string() + ": " +
               reason);
}

} // namespace engine
