/*
 * Tests SaveStore against real files: values go in through one store and are read back through it
 * and through a second store opened on the same directory, so that what reached the disk is
 * checked too. Small helpers read and write raw bytes or query the file with SQLite directly,
 * which lets tests plant damaged files and judge results without trusting the store. The fixture
 * gives each test its own directory and log capture, and many tests also pin how many errors were
 * logged. Where a block closes a store before the next step, that close is part of the scenario.
 */
#include "engine/save/save_store.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace
{

using engine::DateTime;
using engine::SaveStore;
namespace fs = std::filesystem;

// A missing file reads as an empty string, because the iterators of an unopened stream are already
// at the end. DeleteAll's test relies on that for a -wal file that may not exist.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are in the file before the caller opens a store on it.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Repeatable noise: the same size and seed give the same bytes, so a failing case can be rerun.
// Seed 1 steps to 1103527590, and bits 16 to 23 of that make the first byte 0xC6, so the result
// cannot pass for a file that starts with SQLite's header text.
std::string Garbage(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (char& byte : bytes)
    {
        // Unsigned arithmetic wraps on overflow, which is well defined and part of the generator.
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 16);
    }
    return bytes;
}

/// The first column of the first row of a query, read with SQLite directly (not through the store).
std::string QueryFile(const fs::path& file, const char* sql)
{
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    // Stays in place if the query does not compile or yields no row, so that a comparison fails
    // with readable text.
    std::string result = "<error>";
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        // Copied into the string here because the column's buffer belongs to the statement and is
        // gone once it is finalized.
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has an
    // unfinalized one. Both calls accept null.
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return result;
}

/// The files in a directory whose names start with the prefix, sorted.
std::vector<std::string> FilesStartingWith(const fs::path& directory, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix))
        {
            names.push_back(name);
        }
    }
    // Directory order is unspecified. After sorting, a name comes before the same name with "-shm"
    // or "-wal" added, which is why callers can take element 0 as the moved database.
    std::sort(names.begin(), names.end());
    return names;
}

// Floating-point values must come back bit for bit (NaN as any NaN).
bool Same(float a, float b)
{
    // Comparing with == would accept 0.0f for a saved -0.0f, though their bits are 0 and
    // 0x80000000. It would also reject NaN against NaN, hence the separate branch.
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool Same(double a, double b)
{
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
// Serves bool, int32 and DateTime. Float and double arguments go to the overloads above, since a
// plain function wins over a template that matches equally well.
template <typename T>
bool Same(T a, T b)
{
    return a == b;
}

// GoogleTest builds a new fixture for each test, so files and logged errors do not carry over.
// Stores are locals of the test body and therefore close before the directory object is destroyed.
class SaveStoreTest : public ::testing::Test
{
protected:
    testsupport::LogCapture log;
    testsupport::TempDir dir;
};

// --- Types ----------------------------------------------------------------------------------

struct RoundTripCase
{
    // Doubles as the save key, so it must be unique within the list: a repeated name would
    // overwrite the earlier case and break its check after reopening.
    std::string name;
    // Type-erased, so that cases for different value types fit in one vector.
    std::function<bool(SaveStore&)> save;
    std::function<bool(const SaveStore&)> readsBack;
};

// The default must differ from the value, or a store that lost the value would still pass; that is
// why false is paired with true. The lambdas capture copies, as they outlive this call.
template <typename T>
RoundTripCase Value(std::string name, T value, T defaultValue)
{
    return {name, [=](SaveStore& store) { return store.Save(name, value); },
            [=](const SaveStore& store) { return Same(store.Load(name, defaultValue), value); }};
}

// Compares the text itself, so spacing and member order have to survive as well. An absent record
// gives an empty optional, which does not equal the text.
RoundTripCase Record(std::string name, std::string json)
{
    return {name, [=](SaveStore& store) { return store.SaveRecord(name, json); },
            [=](const SaveStore& store) { return store.LoadRecord(name) == json; }};
}

std::vector<RoundTripCase> RoundTripCases()
{
    constexpr float FloatInf = std::numeric_limits<float>::infinity();
    constexpr double DoubleNaN = std::numeric_limits<double>::quiet_NaN();
    const DateTime moment = DateTime::FromCalendar(2026, 12, 22, 22, 30, 0);
    // Values that a detour through another representation would spoil: 0.1 has no exact binary
    // form, negative zero can lose its sign and the smallest subnormals can collapse to zero. Both
    // arguments of Value must have one type, hence the explicit std::int32_t.
    return {
        Value("bool true", true, false),
        Value("bool false", false, true),
        Value("int32 zero", std::int32_t{0}, std::int32_t{-1}),
        Value("int32 max", std::numeric_limits<std::int32_t>::max(), std::int32_t{0}),
        Value("int32 min", std::numeric_limits<std::int32_t>::min(), std::int32_t{0}),
        Value("float tenth", 0.1f, 0.0f),
        Value("float negative zero", -0.0f, 1.0f),
        Value("float max", std::numeric_limits<float>::max(), 0.0f),
        Value("float smallest subnormal", std::numeric_limits<float>::denorm_min(), 0.0f),
        Value("float -infinity", -FloatInf, 0.0f),
        Value("float NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f),
        Value("double tenth", 0.1, 0.0),
        Value("double lowest", std::numeric_limits<double>::lowest(), 0.0),
        Value("double smallest subnormal", std::numeric_limits<double>::denorm_min(), 0.0),
        Value("double NaN", DoubleNaN, 0.0),
        Value("datetime with sub-second ticks", DateTime{moment.ticks + 1'234'567}, DateTime{}),
        Value("datetime zero", DateTime{0}, DateTime{1}),
        Value("datetime max", DateTime{std::numeric_limits<std::int64_t>::max()}, DateTime{}),
        Record("record object", R"({"coins": 120, "skins": ["red", "blue"], "last": null})"),
        Record("record number stays text", "42"),
        Record("record string", R"("Ωμέγα ✓")"),
        Record("record null", "null"),
    };
}

TEST_F(SaveStoreTest, EachTypeReadsBackExactlyInTheSameRunAndAfterReopen)
{
    const std::vector<RoundTripCase> cases = RoundTripCases();
    {
        // The block closes this store before the next one opens, so the second round of reads
        // depends on the file alone.
        SaveStore store(dir.Path());
        for (const RoundTripCase& c : cases)
        {
            EXPECT_TRUE(c.save(store)) << c.name;
            EXPECT_TRUE(c.readsBack(store)) << c.name << " (same run)";
        }
    }
    const SaveStore reopened(dir.Path());
    for (const RoundTripCase& c : cases)
    {
        EXPECT_TRUE(c.readsBack(reopened)) << c.name << " (after reopen)";
    }
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.Path(), dir.Path() / "save.db");
    // WAL mode is recorded in the database file itself, so an unrelated connection sees it too.
    EXPECT_EQ(QueryFile(reopened.Path(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(SaveStoreTest, KeysAreExactTextNeverSql)
{
    // The explicit length 3 keeps the NUL inside the key; built from the bare literal, the string
    // would end there and equal the key "a".
    const std::vector<std::string> keys = {
        "", "a", "A", std::string("a\0b", 3), "it's'; DROP TABLE entries; --", "?1", "ключ/ü 🎮", std::string(4000, 'k'),
    };
    {
        SaveStore store(dir.Path());
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            // Each key gets its own number, so mixed-up keys show: if "A" were folded into "a",
            // key #1 would read 102 instead of 101.
            EXPECT_TRUE(store.Save(keys[i], std::int32_t(i + 100)));
        }
    }
    const SaveStore store(dir.Path());
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        EXPECT_EQ(store.Load(keys[i], std::int32_t{-1}), std::int32_t(i + 100)) << "key #" << i;
    }
    // A default string_view has a null data pointer, unlike the empty string saved as key #0 with
    // the value 100. SQLite binds a null text pointer as NULL, so the two could easily come to
    // differ.
    EXPECT_EQ(store.Load(std::string_view(), std::int32_t{-1}), 100) << "a view with no data is the empty key";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(SaveStoreTest, AbsentKeyGivesTheDefaultAndStaysAbsent)
{
    SaveStore store(dir.Path());
    const DateTime someDay = DateTime::FromCalendar(2020, 1, 2);

    EXPECT_TRUE(store.Load("missing", true));
    EXPECT_EQ(store.Load("missing", std::int32_t{7}), 7);
    EXPECT_EQ(store.Load("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.Load("missing", 3.25), 3.25);
    EXPECT_EQ(store.Load("missing", someDay), someDay);
    EXPECT_EQ(store.LoadRecord("missing"), std::nullopt);

    EXPECT_FALSE(store.Exists("missing"));
    // A second store on the same directory shows that reading with a default wrote nothing to the
    // file either.
    const SaveStore reopened(dir.Path());
    EXPECT_FALSE(reopened.Exists("missing"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// --- Type checks ----------------------------------------------------------------------------

template <typename T>
concept Saveable = requires(SaveStore& store, T value)
{
    // Only asks whether the call compiles. An ambiguous or deleted overload makes the concept
    // false just as a missing one does.
    store.Save("key", value);
};
template <typename T>
concept Loadable = requires(const SaveStore& store, T value)
{
    store.Load("key", value);
};

static_assert(Saveable<bool> && Saveable<std::int32_t> && Saveable<float> && Saveable<double> && Saveable<DateTime>);
// These types would otherwise convert silently to a supported one, and the type stored with the
// value would no longer be the caller's. A violation stops the build rather than failing a test.
static_assert(!Saveable<long> && !Saveable<std::int64_t> && !Saveable<std::uint32_t> && !Saveable<std::int16_t>);
// A const char* converts implicitly to bool, so without this rule saving a string literal could
// store true.
static_assert(!Saveable<char> && !Saveable<const char*> && !Saveable<std::string> && !Saveable<long double>);
static_assert(Loadable<bool> && Loadable<std::int32_t> && Loadable<float> && Loadable<double> && Loadable<DateTime>);
static_assert(!Loadable<long> && !Loadable<std::uint32_t> && !Loadable<const char*> && !Loadable<std::string>);

struct WrongTypeCase
{
    // Both names are searched for in the logged message, after "written as " and "read as ", so
    // they must match the store's own wording.
    const char* writtenAs;
    const char* readAs;
    std::function<void(SaveStore&)> save;
    /// Reads the key with the wrong type and says whether the default came back.
    std::function<bool(const SaveStore&)> readGivesDefault;
};

// The literals pick the overloads: true -> bool, 5 -> int32, 1.5f -> float, 1.5 -> double.
const WrongTypeCase WrongTypeCases[] = {
    {"bool", "int32", [](SaveStore& s) { s.Save("k", true); }, [](const SaveStore& s) { return s.Load("k", 9) == 9; }},
    {"int32", "bool", [](SaveStore& s) { s.Save("k", 5); }, [](const SaveStore& s) { return !s.Load("k", false); }},
    {"int32", "float", [](SaveStore& s) { s.Save("k", 5); },
     [](const SaveStore& s) { return s.Load("k", 9.f) == 9.f; }},
    {"float", "double", [](SaveStore& s) { s.Save("k", 1.5f); },
     [](const SaveStore& s) { return s.Load("k", 9.) == 9.; }},
    {"double", "float", [](SaveStore& s) { s.Save("k", 1.5); },
     [](const SaveStore& s) { return s.Load("k", 9.f) == 9.f; }},
    {"datetime", "int32", [](SaveStore& s) { s.Save("k", DateTime{5}); },
     [](const SaveStore& s) { return s.Load("k", 9) == 9; }},
    {"int32", "datetime", [](SaveStore& s) { s.Save("k", 5); },
     [](const SaveStore& s) { return s.Load("k", DateTime{9}) == DateTime{9}; }},
    {"record", "bool", [](SaveStore& s) { s.SaveRecord("k", "true"); },
     [](const SaveStore& s) { return s.Load("k", true); }},
    {"int32", "record", [](SaveStore& s) { s.Save("k", 5); },
     [](const SaveStore& s) { return s.LoadRecord("k") == std::nullopt; }},
};

TEST_F(SaveStoreTest, ReadingWithAnotherTypeGivesTheDefaultAndAnErrorNamingKeyAndTypes)
{
    for (const WrongTypeCase& c : WrongTypeCases)
    {
        SCOPED_TRACE(std::string(c.writtenAs) + " read as " + c.readAs);
        // The directory is shared by the cases, so each save also replaces the value and type that
        // the previous case left under "k".
        SaveStore store(dir.Path());
        c.save(store);
        // Drops whatever was logged up to here, so the count below belongs to the read alone.
        log.Clear();

        EXPECT_TRUE(c.readGivesDefault(store));

        const std::vector<std::string> errors = log.Errors();
        // For the record "true" read as bool, the default is true as well, so this error is what
        // shows that the text was not converted. The assertion also guards errors[0].
        ASSERT_EQ(errors.size(), 1u);
        const std::string& error = errors[0];
        EXPECT_NE(error.find("'k'"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("written as ") + c.writtenAs), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("read as ") + c.readAs), std::string::npos) << error;
        EXPECT_TRUE(store.Exists("k")) << "a wrong-type read must not disturb the value";
    }
}

TEST_F(SaveStoreTest, SavingAnotherTypeReplacesTheValueAndItsType)
{
    {
        SaveStore store(dir.Path());
        // Each key is saved twice with different types, int32 then record and double then bool.
        // The second save must replace the type along with the value.
        store.Save("progress", std::int32_t{3});
        store.SaveRecord("progress", R"({"level": 3})");
        store.Save("flag", 1.5);
        store.Save("flag", true);
    }
    const SaveStore store(dir.Path());
    EXPECT_EQ(store.LoadRecord("progress"), R"({"level": 3})");
    EXPECT_TRUE(store.Load("flag", false));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});

    // Reads with the replaced type, and comes after the check for an empty log because it is meant
    // to log one error.
    EXPECT_EQ(store.Load("progress", std::int32_t{-1}), -1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// --- Records --------------------------------------------------------------------------------

TEST_F(SaveStoreTest, RecordHoldingNullExistsUnlikeAnAbsentKey)
{
    SaveStore store(dir.Path());
    ASSERT_TRUE(store.SaveRecord("inventory", "null"));

    EXPECT_TRUE(store.Exists("inventory"));
    // JSON null is a value with the text "null", so the optional is filled; an absent key gives an
    // empty one.
    EXPECT_EQ(store.LoadRecord("inventory"), std::optional<std::string>("null"));
    EXPECT_FALSE(store.Exists("absent"));
    EXPECT_EQ(store.LoadRecord("absent"), std::nullopt);

    store.Delete("inventory");
    EXPECT_EQ(store.LoadRecord("inventory"), std::nullopt);
}

TEST_F(SaveStoreTest, TextThatIsNotJsonIsRefusedAndKeepsThePreviousRecord)
{
    SaveStore store(dir.Path());
    ASSERT_TRUE(store.SaveRecord("settings", R"({"music": true})"));
    // In order: no text, an unclosed object, a cut-off literal, single quotes, a trailing comma
    // and two values in a row.
    for (const char* bad : {"", "{", "nul", "{'music': true}", "[1, 2,]", "1 2"})
    {
        // Cleared for each text, so that every refusal has to log exactly one error of its own.
        log.Clear();
        EXPECT_FALSE(store.SaveRecord("settings", bad)) << bad;
        EXPECT_EQ(log.Errors().size(), 1u) << bad;
    }
    EXPECT_EQ(store.LoadRecord("settings"), R"({"music": true})");
}

// --- Deleting -------------------------------------------------------------------------------

TEST_F(SaveStoreTest, DeleteRemovesOnlyThatKeyAndIgnoresAnAbsentOne)
{
    {
        SaveStore store(dir.Path());
        store.Save("coins", std::int32_t{50});
        store.Save("gems", std::int32_t{2});
        store.Delete("coins");
        // Deleting a key that was just removed and one that was never there must both pass without
        // an error.
        store.Delete("coins");
        store.Delete("never saved");
    }
    const SaveStore store(dir.Path());
    EXPECT_FALSE(store.Exists("coins"));
    EXPECT_EQ(store.Load("coins", std::int32_t{-1}), -1);
    EXPECT_EQ(store.Load("gems", std::int32_t{-1}), 2);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(SaveStoreTest, DeleteAllLeavesNoTraceOfOldValuesAndAUsableEmptyStore)
{
    // The quotes are part of the text, since a record has to be valid JSON.
    const std::string marker = "\"old-value-9f3c1e\"";
    // A foreign file in the same directory, to show that DeleteAll removes the store's files and
    // not the directory's contents.
    WriteBytes(dir.Path() / "other.txt", "not ours");
    SaveStore store(dir.Path());
    store.SaveRecord("secret", marker);
    store.Save("coins", std::int32_t{50});

    store.DeleteAll();

    EXPECT_FALSE(store.Exists("secret"));
    EXPECT_FALSE(store.Exists("coins"));
    // The old file is gone, not merely emptied: its bytes (free pages, WAL frames) are not left behind.
    for (const char* file : {"save.db", "save.db-wal"})
    {
        // A file that no longer exists reads as empty and so passes as well.
        EXPECT_EQ(ReadBytes(dir.Path() / file).find(marker), std::string::npos) << file;
    }
    EXPECT_EQ(ReadBytes(dir.Path() / "other.txt"), "not ours");

    // Uses the same object that did the deleting: it must be ready for saves without being
    // reopened.
    EXPECT_TRUE(store.Save("coins", std::int32_t{1}));
    const SaveStore reopened(dir.Path());
    EXPECT_EQ(reopened.Load("coins", std::int32_t{-1}), 1);
    EXPECT_FALSE(reopened.Exists("secret"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// --- Damaged and unusable files -------------------------------------------------------------

struct SaveFiles
{
    std::string database;
    std::string wal; // empty: no companion files
};

/// A real save file whose b-tree pages (past the header page) have been overwritten; with a live
/// WAL, the file is taken while a store still has it open, with a recent save only in the WAL.
SaveFiles SaveFileWithDamagedPages(const fs::path& scratch, bool withLiveWal)
{
    {
        SaveStore store(scratch);
        // Each record is 115 bytes, about 23,000 in total, so the data spans several 4096-byte
        // pages and there is something to damage beyond the first.
        for (std::int32_t i = 0; i < 200; ++i)
        {
            store.SaveRecord("key " + std::to_string(i), R"({"padding": ")" + std::string(100, 'x') + "\"}");
        }
    }
    SaveFiles files;
    {
        SaveStore store(scratch);
        if (withLiveWal)
        {
            store.Save("recent", std::int32_t{1});
            // Must be read while the store is open: when the last connection closes, SQLite
            // normally moves the WAL's frames into the database and deletes the WAL.
            files.wal = ReadBytes(scratch / "save.db-wal");
        }
        files.database = ReadBytes(scratch / "save.db");
    }
    // Overwrites half the file's length from offset 4096 without changing its size. In a file of
    // 40,960 bytes, that is bytes 4096 to 24,575. The first page keeps its header, so the file
    // still looks like a database and the damage lies deeper. The file must be at least 8192 bytes
    // long, or the replacement would make it grow.
    const std::string garbage = Garbage(files.database.size() / 2, 7);
    files.database.replace(4096, garbage.size(), garbage);
    return files;
}

TEST_F(SaveStoreTest, DamagedFileIsMovedAsideByteForByteAndTheStoreStartsEmpty)
{
    const testsupport::TempDir scratch;
    const std::pair<const char*, SaveFiles> cases[] = {
        {"garbage", {Garbage(10'000, 1), ""}},
        {"garbage with garbage -wal and -shm", {Garbage(8192, 2), Garbage(4000, 3)}},
        {"damaged pages", SaveFileWithDamagedPages(scratch.Path() / "a", false)},
        // Closing must not checkpoint the WAL's frames into the damaged file, nor delete the WAL.
        {"damaged pages with a live -wal", SaveFileWithDamagedPages(scratch.Path() / "b", true)},
    };
    for (const auto& [name, c] : cases)
    {
        SCOPED_TRACE(name);
        const testsupport::TempDir saves;
        WriteBytes(saves.Path() / "save.db", c.database);
        if (!c.wal.empty())
        {
            WriteBytes(saves.Path() / "save.db-wal", c.wal);
            // A piece of the WAL serves as the -shm, so this companion is not a valid index
            // either.
            WriteBytes(saves.Path() / "save.db-shm", c.wal.substr(0, 1000));
        }
        // Earlier cases have logged their own error in the same capture.
        log.Clear();

        SaveStore store(saves.Path());

        const std::vector<std::string> moved = FilesStartingWith(saves.Path(), "save.db.corrupt-");
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(ReadBytes(saves.Path() / moved[0]), c.database);
        // A -wal and -shm go along with it (SQLite may have made them while reading the file).
        for (std::size_t i = 1; i < moved.size(); ++i)
        {
            EXPECT_TRUE(moved[i] == moved[0] + "-shm" || moved[i] == moved[0] + "-wal") << moved[i];
        }
        if (!c.wal.empty())
        {
            EXPECT_EQ(ReadBytes(saves.Path() / (moved[0] + "-wal")), c.wal);
        }
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find((saves.Path() / "save.db").string()), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find((saves.Path() / moved[0]).string()), std::string::npos) << log.Errors()[0];

        // Tells a fresh file on disk apart from the in-memory fallback, which would also start out
        // empty and accept saves.
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.Exists("key 1"));
        EXPECT_TRUE(store.Save("coins", std::int32_t{5}));
        const SaveStore reopened(saves.Path());
        EXPECT_EQ(reopened.Load("coins", std::int32_t{-1}), 5);
        // The count still includes the one error from the recovery above; opening the new file
        // must add none.
        EXPECT_EQ(log.Errors().size(), 1u) << "the fresh file must open cleanly";
    }
}

TEST_F(SaveStoreTest, ASecondDamagedFileNeverOverwritesTheFirst)
{
    // Both usually land in the same second, so the second name needs its own suffix.
    const std::string first = Garbage(5000, 11);
    const std::string second = Garbage(5000, 12);
    WriteBytes(dir.Path() / "save.db", first);
    {
        // Opening is enough to move the first file aside and create a new save.db. The store
        // closes again before that file is overwritten with the second garbage.
        const SaveStore opened(dir.Path());
    }
    WriteBytes(dir.Path() / "save.db", second);
    const SaveStore store(dir.Path());

    const std::vector<std::string> moved = FilesStartingWith(dir.Path(), "save.db.corrupt-");
    ASSERT_EQ(moved.size(), 2u);
    // The order of the names need not be the order of the moves, so the contents are compared as a
    // sorted set.
    std::vector<std::string> contents = {ReadBytes(dir.Path() / moved[0]), ReadBytes(dir.Path() / moved[1])};
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST_F(SaveStoreTest, PlaceThatCannotHoldAFileFallsBackToMemoryAndKeepsWorking)
{
    // A regular file where the save directory should be: nothing can be created under it.
    const fs::path blocker = dir.Path() / "blocker";
    WriteBytes(blocker, "a file, not a directory");

    SaveStore store(blocker);

    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find((blocker / "save.db").string()), std::string::npos) << log.Errors()[0];
    EXPECT_TRUE(store.Save("coins", std::int32_t{12}));
    EXPECT_EQ(store.Load("coins", std::int32_t{-1}), 12);
    EXPECT_TRUE(store.SaveRecord("record", "null"));
    EXPECT_TRUE(store.Exists("record"));

    // A store in memory has no files to remove, so this must empty it without attempting a removal
    // that would fail and be logged.
    store.DeleteAll();
    EXPECT_FALSE(store.Exists("coins"));
    EXPECT_TRUE(store.Save("coins", std::int32_t{13}));
    EXPECT_EQ(store.Load("coins", std::int32_t{-1}), 13);
    EXPECT_FALSE(log.Contains("Could not remove"));
    EXPECT_EQ(ReadBytes(blocker), "a file, not a directory");
}

TEST_F(SaveStoreTest, SaveThatCannotBeWrittenReturnsFalseLogsAndLeavesTheStoreWorking)
{
    SaveStore store(dir.Path());
    ASSERT_TRUE(store.Save("coins", std::int32_t{10}));

    // Another connection holding the write lock makes the next commit fail at once.
    sqlite3* other = nullptr;
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything. In WAL mode this
    // blocks other writers but not readers, so the Load below can still return 10.
    sqlite3_open_v2(store.Path().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    log.Clear();

    EXPECT_FALSE(store.Save("coins", std::int32_t{20}));
    EXPECT_FALSE(store.SaveRecord("profile", "{}"));
    const std::vector<std::string> errors = log.Errors();
    // One error for each refused call, in call order, so the first one belongs to 'coins'.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'coins'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(store.Path().string()), std::string::npos) << errors[0];
    EXPECT_EQ(store.Load("coins", std::int32_t{-1}), 10);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Save("coins", std::int32_t{30}));
    // The temporary store lives until the end of the statement and reads the file through its own
    // connection, proving that 30 was committed.
    EXPECT_EQ(SaveStore(dir.Path()).Load("coins", std::int32_t{-1}), 30);
}

TEST_F(SaveStoreTest, MissingDirectoriesAreCreated)
{
    const fs::path nested = dir.Path() / "data" / "tetherfall";
    {
        // Two directory levels are missing here, not just the last one.
        SaveStore store(nested);
        EXPECT_TRUE(store.Save("coins", std::int32_t{3}));
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "save.db"));
    EXPECT_EQ(SaveStore(nested).Load("coins", std::int32_t{-1}), 3);
}

// --- Default store --------------------------------------------------------------------------

TEST_F(SaveStoreTest, DefaultStoreIsWhatTheAppSetAndClearsWhenItGoesAway)
{
    // The default is shared by the whole process, so the test starts from a known state whatever
    // ran before it.
    SaveStore::SetDefault(nullptr);
    {
        SaveStore store(dir.Path());
        SaveStore::SetDefault(&store);
        EXPECT_EQ(SaveStore::Default(), &store);
        // Only the store that is the default clears it.
        {
            // Destroyed at the closing brace while another store is the default. A destructor that
            // cleared the default unconditionally would make the next check fail.
            SaveStore passing(dir.Path() / "passing");
        }
        EXPECT_EQ(SaveStore::Default(), &store);
    }
    EXPECT_EQ(SaveStore::Default(), nullptr);
}

} // namespace
