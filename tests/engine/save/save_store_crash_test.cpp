#include "engine/save/save_store.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace
{

namespace fs = std::filesystem;

constexpr int Kills = 250;
constexpr int MaxDelayMicroseconds = 6000;

std::string KeyOf(int round, std::int32_t index)
{
    return "round " + std::to_string(round) + " save " + std::to_string(index);
}

// Even saves write an int32, odd ones a record a few pages long, so that kills cut commits of both sizes.
bool IsRecord(std::int32_t index)
{
    return index % 2 == 1;
}

std::int32_t IntOf(int round, std::int32_t index)
{
    return round * 100'003 + index;
}

std::string RecordOf(int round, std::int32_t index)
{
    return R"({"round": )" + std::to_string(round) + R"(, "index": )" + std::to_string(index) + R"(, "padding": ")" +
           std::string(std::size_t(5000 + index % 7 * 1000), 'p') + "\"}";
}

/// The child: saves new keys in a loop and acknowledges each Save after it returned. Never returns.
[[noreturn]] void RunWriter(const fs::path& directory, int round, int ackFd)
{
    engine::Log::SetConsoleEnabled(true);
    engine::SaveStore store(directory);
    // Ready: the kill clock starts once the store is open, so every kill lands in the save loop.
    constexpr std::int32_t Ready = -1;
    if (write(ackFd, &Ready, sizeof(Ready)) != sizeof(Ready))
    {
        _exit(2);
    }
    for (std::int32_t index = 0;; ++index)
    {
        const std::string key = KeyOf(round, index);
        const bool saved =
            IsRecord(index) ? store.SaveRecord(key, RecordOf(round, index)) : store.Save(key, IntOf(round, index));
        if (!saved || write(ackFd, &index, sizeof(index)) != sizeof(index))
        {
            _exit(2);
        }
    }
}

/// Runs one writer, kills it with SIGKILL `delay` after its store is open and returns how many saves it
/// acknowledged.
int RunAndKill(const fs::path& directory, int round, std::chrono::microseconds delay)
{
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0)
    {
        close(pipeFds[0]);
        RunWriter(directory, round, pipeFds[1]);
    }
    close(pipeFds[1]);
    std::int32_t ready = 0;
    EXPECT_EQ(read(pipeFds[0], &ready, sizeof(ready)), ssize_t(sizeof(ready)));
    EXPECT_EQ(ready, -1) << "the writer did not open its store";
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;

    int acknowledged = 0;
    std::int32_t index = 0;
    while (read(pipeFds[0], &index, sizeof(index)) == sizeof(index))
    {
        EXPECT_EQ(index, acknowledged) << "acknowledgements come in order";
        ++acknowledged;
    }
    close(pipeFds[0]);
    return acknowledged;
}

std::string IntegrityCheck(const fs::path& file)
{
    sqlite3* database = nullptr;
    std::string result = "could not open " + file.string();
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr);
        const int status = sqlite3_step(statement);
        result = status == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                      : sqlite3_errmsg(database);
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return result;
}

/// Whether a key holds exactly what its writer saved.
bool HoldsItsValue(const engine::SaveStore& store, int round, std::int32_t index)
{
    const std::string key = KeyOf(round, index);
    return IsRecord(index) ? store.LoadRecord(key) == RecordOf(round, index)
                           : store.Load(key, std::int32_t{-1}) == IntOf(round, index);
}

TEST(SaveStoreCrash, EveryAcknowledgedSaveSurvivesSigkillAtRandomMoments)
{
    const testsupport::LogCapture log;
    const testsupport::TempDir dir;
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delay(0, MaxDelayMicroseconds);
    std::vector<int> acknowledged; // per round

    for (int round = 0; round < Kills; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        acknowledged.push_back(RunAndKill(dir.Path(), round, std::chrono::microseconds(delay(random))));

        ASSERT_EQ(IntegrityCheck(dir.Path() / engine::SaveStore::FileName), "ok");
        const engine::SaveStore store(dir.Path());
        for (int earlier = 0; earlier <= round; ++earlier)
        {
            for (std::int32_t index = 0; index < acknowledged[std::size_t(earlier)]; ++index)
            {
                ASSERT_TRUE(HoldsItsValue(store, earlier, index)) << KeyOf(earlier, index);
            }
        }
        // The save cut by the kill either happened in full or not at all.
        const std::int32_t cut = acknowledged.back();
        EXPECT_TRUE(!store.Exists(KeyOf(round, cut)) || HoldsItsValue(store, round, cut));
        ASSERT_EQ(log.Errors(), std::vector<std::string>{});
    }

    int total = 0;
    int cutAfterSaving = 0;
    for (int count : acknowledged)
    {
        total += count;
        cutAfterSaving += count > 0 ? 1 : 0;
    }
    RecordProperty("acknowledged_saves", total);
    RecordProperty("kills_after_at_least_one_save", cutAfterSaving);
    EXPECT_GT(cutAfterSaving, 0) << "no kill landed after a save: the test checked nothing";
}

} // namespace
