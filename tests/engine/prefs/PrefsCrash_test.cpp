/*
 * Forks a writer process that keeps updating the preference store, kills it with SIGKILL, and
 * checks in the parent that what survived is whole. Each stored text can be verified from itself
 * alone, so the parent needs no record of what the child wrote. A byte on a pipe says the slots
 * are filled, and the kill delay starts after it. The parent must have the store closed when it
 * forks, because an SQLite connection may not be carried into a child.
 */
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

constexpr int kSlots = 8;

// A text that proves it is whole: "<seq>:<length>:" then length letters that follow from seq.
std::string Pattern(int seq) {
    int length = 1000 + (seq * 7919) % 60000;  // up to many pages, so a write spans overflow pages
    // Seq 9 gives 71271 % 60000 = 11271, so length 12271 and a text that starts "9:12271:jkl".
    std::string text = std::to_string(seq) + ":" + std::to_string(length) + ":";
    for (int i = 0; i < length; ++i) text += static_cast<char>('a' + (seq + i) % 26);
    return text;
}

bool IsWholePattern(const std::string& text, int& seq) {
    size_t first = text.find(':');
    if (first == std::string::npos) return false;
    seq = std::atoi(text.substr(0, first).c_str());
    // Rebuilding the text from its own number catches a cut-off value as well as a mix of two
    // writes.
    return seq >= 0 && text == Pattern(seq);
}

// Writes until killed; reports on the pipe once the first rounds are committed.
[[noreturn]] void WriteForever(const std::string& path, int readyFd) {
    // _exit skips the exit handlers and stream flushing that the forked child inherited from the
    // test process.
    if (!PlayerPrefs::Open(path)) _exit(2);
    for (int seq = 0; seq < 10'000'000; ++seq) {
        int slot = seq % kSlots;
        // A kill can fall between these two calls, so int and string may come from different
        // rounds; the test checks them separately.
        PlayerPrefs::SetInt("int_" + std::to_string(slot), seq);
        PlayerPrefs::SetString("str_" + std::to_string(slot), Pattern(seq));
        if (seq == 3 * kSlots) {
            char ready = 1;
            if (write(readyFd, &ready, 1) != 1) _exit(3);
        }
    }
    _exit(0);
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    // Read-write lets SQLite replay a leftover log; without the create flag a missing file is an
    // error, not a new empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return error;
    }
    std::string verdict;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return verdict;
}

}  // namespace

class PrefsCrashTest : public PrefsTest, public ::testing::WithParamInterface<int> {};

TEST_P(PrefsCrashTest, KilledWriterLeavesOnlyWholeValues) {
    const int killAfterMs = GetParam();
    // Several kills of the same file: each reopen must also recover what the last crash left.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteForever(storePath, fds[1]);
        }
        // With the parent's copy of the write end closed, a writer that dies early hangs up the
        // pipe: poll returns at once and read gets 0 bytes.
        close(fds[1]);
        pollfd readable{fds[0], POLLIN, 0};
        bool ready = poll(&readable, 1, 30'000) == 1;
        char byte = 0;
        ready = ready && read(fds[0], &byte, 1) == 1;
        close(fds[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping comes before the ready check, so a failed start leaves no child behind.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(ready) << "the writer never got going";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself: " << status;

        // The writer died with its log open: recovery has work to do.
        EXPECT_TRUE(std::filesystem::exists(storePath + "-wal"));
        // Must follow the log check, because SQLite normally deletes the log when the last
        // connection closes.
        EXPECT_EQ(IntegrityCheck(storePath), "ok");
        ASSERT_TRUE(PlayerPrefs::Open(storePath));
        for (int slot = 0; slot < kSlots; ++slot) {
            std::string key = "str_" + std::to_string(slot);
            int seq = -1;
            ASSERT_TRUE(PlayerPrefs::HasKey(key)) << key;
            EXPECT_TRUE(IsWholePattern(PlayerPrefs::GetString(key), seq)) << key;
            // Slot 3 may hold only 3, 11, 19 and so on.
            EXPECT_EQ(seq % kSlots, slot) << key;
            int number = PlayerPrefs::GetInt("int_" + std::to_string(slot), -1);
            EXPECT_GE(number, 0);
            EXPECT_EQ(number % kSlots, slot);
        }
        PlayerPrefs::Close();
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data")) {
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(KillDelays, PrefsCrashTest, ::testing::Values(0, 7, 40));
