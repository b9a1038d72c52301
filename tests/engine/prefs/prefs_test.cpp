/*
 * Writes settings through one store object, then looks at the result through a reopened store, a
 * second SQLite connection or the plain files. The fixture gives each test its own folder and
 * gathers log messages, so a test can also check what was reported. Changes wait in memory until
 * Commit, Save or the closing of the store, which is why many tests put a store in a block of its
 * own and reopen the file after it. The later tests damage, lock, fill or protect the file or its
 * folder and check that existing data is kept.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/log/log.h"
#include "support/read_only_folder.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, without an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The old content is cut off first. That matters when the new bytes are fewer, as when a store
    // is replaced by its own first half.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second connection to the store's file, to see what is really on disk.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // A query that meets a lock waits up to two seconds before it fails, so a short write by
        // the store does not upset a check.
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDatabase() { sqlite3_close(db_); }
    // A copy would hold the same connection and close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const char* sql) {
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }

    /// The type and the value as text of key's row, if it has one.
    std::optional<std::pair<std::string, std::string>> Row(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(db_, "SELECT type, CAST(value AS TEXT) FROM prefs WHERE key = ?", -1,
                               &statement, nullptr),
            SQLITE_OK);
        // SQLite keeps only a pointer to the key here. That works because the key outlives the
        // statement, which is finalized before the function returns.
        sqlite3_bind_text(statement, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::optional<std::pair<std::string, std::string>> row;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The column text belongs to the statement, so it is copied into strings before the
            // statement is finalized.
            row.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        }
        sqlite3_finalize(statement);
        return row;
    }

    /// Changes whenever another connection commits to the file.
    int DataVersion() {
        // The number means something only next to an earlier one from this same connection, so a
        // test keeps one RawDatabase for both readings.
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &statement, nullptr);
        sqlite3_step(statement);
        int version = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return version;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterized tests contain slashes, which would turn one folder into several
        // nested ones.
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ =
            fs::temp_directory_path() / ("hoopdrop-prefs-" + name + "-" + std::to_string(getpid()));
        // Process ids are used again in time, so a folder left by an earlier run may have this
        // name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The listener is in place before a test opens its first store, so messages from opening
        // are caught too.
        listener_ = engine::log::Subscribe(
            [this](engine::LogType type, std::string_view message, std::string_view) {
                // One test commits from several threads, so messages may arrive at the same time.
                std::lock_guard lock(logMutex_);
                logs_.emplace_back(type, std::string(message));
            });
    }

    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to go before the fixture does.
        engine::log::Unsubscribe(listener_);
        fs::remove_all(dir_);
    }

    fs::path StorePath() const { return dir_ / "prefs.db"; }

    /// Whether a warning or an error was logged that contains every one of parts.
    bool LoggedProblem(const std::vector<std::string>& parts) {
        std::lock_guard lock(logMutex_);
        return std::any_of(logs_.begin(), logs_.end(), [&parts](const auto& entry) {
            bool problem =
                entry.first == engine::LogType::Warning || entry.first == engine::LogType::Error;
            // All parts have to occur in the same message, in any order; parts spread over two
            // messages do not count.
            return problem && std::all_of(parts.begin(), parts.end(), [&entry](const auto& part) {
                       return entry.second.find(part) != std::string::npos;
                   });
        });
    }

    /// The files moved aside next to the store (without their journals).
    std::vector<fs::path> CorruptFiles() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        // A directory is listed in no fixed order. The result is sorted by name, which need not be
        // the order in which the files were moved.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;

private:
    int listener_ = 0;
    std::mutex logMutex_;
    std::vector<std::pair<engine::LogType, std::string>> logs_;
};

using Value = std::variant<int, float, std::string>;

// The type held by value picks the setter and the getter. The fields type and listed are the texts
// that List must show for the entry.
struct StoredCase {
    std::string key;
    Value value;
    std::string type;
    std::string listed;
};

TEST_F(PrefsTest, ValuesSurviveReopen) {
    const std::vector<StoredCase> cases = {
        {"Best", 0, "int", "0"},
        {"LevelLD", -42, "int", "-42"},
        {"min", INT_MIN, "int", "-2147483648"},
        {"max", INT_MAX, "int", "2147483647"},
        {"ratio", 0.1f, "float", "0.1"},
        {"negative", -3.75f, "float", "-3.75"},
        {"tiny", 1e-30f, "float", "1e-30"},
        {"CURRENT_SKIN", std::string("皮肤已解锁！"), "string", "皮肤已解锁！"},
        {"empty", std::string(), "string", ""},
        {"quoted", std::string("it's \"x\"; DROP TABLE prefs; --"), "string",
         "it's \"x\"; DROP TABLE prefs; --"},
        {"玩家名字", std::string("小明"), "string", "小明"},
        {"", 7, "int", "7"},
    };
    {
        engine::Prefs prefs(StorePath());
        for (const StoredCase& c : cases) {
            // A variant holds one type at a time and get_if gives null for the others, so one
            // setter runs per case.
            if (const int* i = std::get_if<int>(&c.value)) prefs.SetInt(c.key, *i);
            if (const float* f = std::get_if<float>(&c.value)) prefs.SetFloat(c.key, *f);
            if (const auto* s = std::get_if<std::string>(&c.value)) prefs.SetString(c.key, *s);
        }
    }

    // Nothing was committed by hand, so whatever is found now was written when the first store
    // closed.
    engine::Prefs reopened(StorePath());
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(reopened.HasKey(c.key));
        if (const int* i = std::get_if<int>(&c.value)) {
            // No case stores the fallback used here or in the two checks below, so a lost value
            // cannot pass for a stored one.
            EXPECT_EQ(reopened.GetInt(c.key, 99), *i);
        }
        if (const float* f = std::get_if<float>(&c.value)) {
            // The comparison is exact: a float has to come back from the file without rounding.
            EXPECT_EQ(reopened.GetFloat(c.key, 99.0f), *f);
        }
        if (const auto* s = std::get_if<std::string>(&c.value)) {
            EXPECT_EQ(reopened.GetString(c.key, "default"), *s);
        }
    }
    std::vector<StoredCase> sorted = cases;
    // List is expected in byte order of the keys: the empty key first, capitals before small
    // letters and the Chinese key last.
    std::sort(sorted.begin(), sorted.end(),
              [](const StoredCase& a, const StoredCase& b) { return a.key < b.key; });
    std::vector<engine::Prefs::Entry> listed = reopened.List();
    ASSERT_EQ(listed.size(), sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(listed[i].key, sorted[i].key);
        EXPECT_EQ(listed[i].type, sorted[i].type) << sorted[i].key;
        EXPECT_EQ(listed[i].value, sorted[i].listed) << sorted[i].key;
    }
}

TEST_F(PrefsTest, OtherTypeReadsAsDefaultAndSetReplacesType) {
    {
        engine::Prefs prefs(StorePath());
        prefs.SetFloat("Progression", 1.5f);
        // A value is not converted between types: 1.5 does not read as 1, and below, the text "12"
        // does not read as 12.
        EXPECT_EQ(prefs.GetInt("Progression", 7), 7);
        EXPECT_EQ(prefs.GetString("Progression", "none"), "none");
        EXPECT_EQ(prefs.GetFloat("Progression"), 1.5f);

        prefs.SetString("Skin", "12");
        EXPECT_EQ(prefs.GetInt("Skin", -1), -1);
        prefs.SetInt("Skin", 12);
        EXPECT_EQ(prefs.GetString("Skin", "none"), "none");
        EXPECT_EQ(prefs.GetFloat("Skin", 2.0f), 2.0f);
        EXPECT_EQ(prefs.GetInt("Missing", 5), 5);
        EXPECT_FALSE(prefs.HasKey("Missing"));
    }
    engine::Prefs reopened(StorePath());
    EXPECT_EQ(reopened.GetInt("Skin"), 12);
    EXPECT_EQ(reopened.GetString("Skin", "none"), "none");
    EXPECT_EQ(reopened.GetFloat("Progression"), 1.5f);
    ASSERT_EQ(reopened.List().size(), 2u);
    // Entry 1 is "Skin", as "Progression" sorts before it. The change of type replaced its row and
    // did not add a second one.
    EXPECT_EQ(reopened.List()[1].type, "int");
}

TEST_F(PrefsTest, DeletesSurviveReopen) {
    {
        engine::Prefs prefs(StorePath());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetString("c", "three");
        // The three rows are in the file before the deletion, so the deletion has to remove a
        // stored row and not just drop a waiting change.
        prefs.Save();
        prefs.DeleteKey("a");
        // Deleting a key that does not exist is allowed and does nothing.
        prefs.DeleteKey("never-set");
        EXPECT_FALSE(prefs.HasKey("a"));
    }
    {
        engine::Prefs prefs(StorePath());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        // Deleted and set again within one commit: the rows written are the new ones only.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("b"));
        // These values have to outlast the DeleteAll of the same commit. If the deletion were
        // applied after them, the file would end up empty.
        prefs.SetInt("d", 4);
        prefs.SetString("c", "again");
    }
    engine::Prefs reopened(StorePath());
    std::vector<engine::Prefs::Entry> listed = reopened.List();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].key, "c");
    EXPECT_EQ(listed[0].value, "again");
    EXPECT_EQ(listed[1].key, "d");
    EXPECT_EQ(listed[1].value, "4");
}

TEST_F(PrefsTest, ChangesReachTheFileOnlyOnCommit) {
    engine::Prefs prefs(StorePath());
    RawDatabase raw(StorePath());

    prefs.SetInt("Best", 12);
    EXPECT_EQ(prefs.GetInt("Best"), 12);
    // The store already answers 12 from memory, while the second connection still finds no row.
    EXPECT_FALSE(raw.Row("Best"));
    prefs.Commit();
    EXPECT_EQ(raw.Row("Best"), std::make_pair(std::string("int"), std::string("12")));

    prefs.SetString("Best", "x");
    EXPECT_EQ(raw.Row("Best"), std::make_pair(std::string("int"), std::string("12")));
    prefs.Save();
    EXPECT_EQ(raw.Row("Best"), std::make_pair(std::string("string"), std::string("x")));

    // Nothing changed, or a value set to what it already is: no transaction reaches the file.
    int version = raw.DataVersion();
    prefs.Commit();
    prefs.SetString("Best", "x");
    prefs.Commit();
    EXPECT_EQ(raw.DataVersion(), version);

    prefs.DeleteKey("Best");
    // A deletion waits for the commit like any other change, so the old row is still there.
    EXPECT_TRUE(raw.Row("Best"));
    prefs.Commit();
    EXPECT_FALSE(raw.Row("Best"));
}

TEST_F(PrefsTest, FailedCommitKeepsChangesPending) {
    engine::Prefs prefs(StorePath());
    RawDatabase raw(StorePath());
    // This takes the write lock at once and holds it, so the commit below cannot get it.
    raw.Exec("BEGIN IMMEDIATE");
    prefs.SetInt("Best", 30);
    prefs.Commit();
    EXPECT_TRUE(LoggedProblem({"cannot commit", StorePath().string()}));
    raw.Exec("ROLLBACK");
    EXPECT_FALSE(raw.Row("Best"));

    // The retry waits for its delay.
    std::this_thread::sleep_for(
        std::chrono::duration<double>(engine::Prefs::kFirstRetryDelaySeconds));
    prefs.Commit();
    // The value was not set again after the failure: the store had kept it and wrote it on the
    // retry.
    EXPECT_EQ(raw.Row("Best"), std::make_pair(std::string("int"), std::string("30")));
}

// On a disk smaller than the journal's usual size (4 MB before it is checkpointed), the journal
// once filled it and every later commit failed: the best score was shown but never stored.
TEST_F(PrefsTest, CommitsGoOnOnADiskSmallerThanTheJournal) {
    SmallDisk disk("3m");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    const fs::path store = disk.Path() / "prefs.sqlite";
    {
        engine::Prefs prefs(store);
        for (int best = 1; best <= 2000; ++best) {
            // Each value differs from the last. Setting an equal one would write nothing, and the
            // journal would not grow.
            prefs.SetInt("Best", best);
            prefs.Save();
        }
        EXPECT_FALSE(prefs.IsUnwritable());
    }
    EXPECT_FALSE(LoggedProblem({"cannot commit"}));
    EXPECT_EQ(engine::Prefs(store, engine::Prefs::Access::ReadOnly).GetInt("Best"), 2000);
}

// On a full disk a writer's open leaves an index file it could not size beside an empty
// journal; readers then failed on it ("disk I/O error") and `hoopdrop prefs` showed nothing.
TEST_F(PrefsTest, StoreOnAFullDiskIsStillRead) {
    SmallDisk disk("1m");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    const fs::path store = disk.Path() / "prefs.sqlite";
    {
        engine::Prefs prefs(store);
        prefs.SetInt("Best", 844);
        // The value has to be stored while there is still room, because the disk is filled next.
        prefs.Save();
    }
    disk.Fill();
    { engine::Prefs writer(store); }
    EXPECT_EQ(engine::Prefs(store, engine::Prefs::Access::ReadOnly).GetInt("Best"), 844);
}

TEST_F(PrefsTest, StoreThatStaysLockedIsUnwritableUntilACommitGoesThrough) {
    engine::Prefs prefs(StorePath());
    RawDatabase raw(StorePath());
    raw.Exec("BEGIN IMMEDIATE");
    prefs.SetInt("Progression", 40);
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    prefs.Commit();
    // Within the retry delay nothing is tried: a locked store does not stall every frame.
    prefs.Commit();
    EXPECT_FALSE(prefs.IsUnwritable());
    // Save does not wait for the delay. Together with the first Commit these two calls make three
    // failed attempts; the Commit between them was not tried and is not counted.
    prefs.Save();
    prefs.Save();
    EXPECT_TRUE(prefs.IsUnwritable());
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_NE(prefs.GetProblem(), "");
    // A lock may go away, so the store keeps its access to write and only reports that it cannot
    // write for now.
    EXPECT_EQ(prefs.GetAccess(), engine::Prefs::Access::ReadWrite);

    raw.Exec("ROLLBACK");
    prefs.Commit();
    EXPECT_FALSE(raw.Row("Progression")) << "tried again before the delay was over";
    // The delay grows with each failure, so the wait is a power of two: with a threshold of 3 it
    // is 1 << 3 = 8 times the first delay.
    std::this_thread::sleep_for(std::chrono::duration<double>(
        engine::Prefs::kFirstRetryDelaySeconds * (1 << engine::Prefs::kFailuresBeforeUnwritable)));
    prefs.Commit();
    EXPECT_EQ(raw.Row("Progression"), std::make_pair(std::string("int"), std::string("40")));
    EXPECT_FALSE(prefs.IsUnwritable());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.GetProblem(), "");
    EXPECT_TRUE(LoggedProblem({"committed to", StorePath().string(), "after 3 failed attempts"}));
}

// The text is the same on each call, so a test can build it again to compare it with what is in a
// file.
std::string GarbageBytes() {
    std::string bytes;
    for (int i = 0; i < 500; ++i)
        bytes += "not a database " + std::to_string(i) + "\n";
    return bytes;
}

// A real store cut short in the middle of its pages, as an interrupted copy leaves it.
std::string TruncatedStore(const fs::path& path) {
    {
        engine::Prefs prefs(path);
        // 300 values of 100 bytes make about 30,000 bytes, enough to fill several pages of the
        // database.
        for (int i = 0; i < 300; ++i) {
            prefs.SetString("key" + std::to_string(i),
                            std::string(100, static_cast<char>('a' + i % 26)));
        }
    }
    std::string bytes = ReadBytes(path);
    // Half the size alone could fall on the border between two pages. The extra 100 bytes put the
    // cut inside a page.
    return bytes.substr(0, bytes.size() / 2 + 100);
}

std::string ForeignDatabase(const fs::path& path, const char* sql) {
    {
        // The block closes the connection before the file is read, so its bytes are complete.
        RawDatabase raw(path);
        raw.Exec(sql);
    }
    return ReadBytes(path);
}

// The function returns the bytes of an unusable store. It may use the path to build them and leave
// a file there, since the test writes the bytes over it.
struct CorruptCase {
    const char* name;
    std::string (*make)(const fs::path& path);
};

class CorruptStoreTest : public PrefsTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStoreTest, IsMovedAsideIntactAndTheStoreStartsEmpty) {
    std::string bytes = GetParam().make(StorePath());
    // This puts exactly these bytes in place, whatever make left at the path, so the moved file
    // can be compared with them.
    WriteBytes(StorePath(), bytes);
    {
        engine::Prefs prefs(StorePath());
        EXPECT_TRUE(prefs.List().empty());
        prefs.SetInt("Best", 5);
    }
    std::vector<fs::path> moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), bytes);
    // One message has to name both the store and the place where the old file now lies, so that a
    // user can find it.
    EXPECT_TRUE(LoggedProblem({StorePath().string(), moved[0].string()}));

    engine::Prefs reopened(StorePath());
    EXPECT_EQ(reopened.GetInt("Best"), 5);
    // The new store is accepted when it is opened again, so nothing more is moved.
    EXPECT_EQ(CorruptFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CorruptStoreTest,
    testing::Values(CorruptCase{"Garbage", [](const fs::path&) { return GarbageBytes(); }},
                    CorruptCase{"Truncated", TruncatedStore},
                    CorruptCase{"OtherTables",
                                [](const fs::path& path) {
                                    return ForeignDatabase(
                                        path,
                                        "CREATE TABLE scores (name TEXT, points INT);"
                                        "INSERT INTO scores VALUES ('a', 1)");
                                }},
                    CorruptCase{"OtherPrefsTable",
                                [](const fs::path& path) {
                                    // The table has the expected name but other columns, so
                                    // looking for the name alone would take this file for a store.
                                    return ForeignDatabase(
                                        path,
                                        "CREATE TABLE prefs (id INTEGER, data BLOB);"
                                        "INSERT INTO prefs VALUES (1, x'00')");
                                }}),
    [](const testing::TestParamInfo<CorruptCase>& param) { return std::string(param.param.name); });

TEST_F(PrefsTest, SecondCorruptStoreGetsItsOwnName) {
    WriteBytes(StorePath(), "first " + GarbageBytes());
    { engine::Prefs prefs(StorePath()); }
    WriteBytes(StorePath(), "second " + GarbageBytes());
    { engine::Prefs prefs(StorePath()); }

    std::vector<fs::path> moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
    // The names of the moved files need not follow the order of the moves, so the contents are
    // sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first " + GarbageBytes());
    EXPECT_EQ(contents[1], "second " + GarbageBytes());
}

TEST_F(PrefsTest, JournalsMoveWithTheCorruptStore) {
    WriteBytes(StorePath(), GarbageBytes());
    // SQLite looks for a journal under the store's name plus "-wal", so this one belongs to the
    // broken file.
    fs::path journal = StorePath().string() + "-wal";
    WriteBytes(journal, "old log");
    { engine::Prefs prefs(StorePath()); }

    std::vector<fs::path> moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 1u);
    // The journal keeps its ending behind the new name, so the two files still belong together
    // after the move.
    EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "old log");
    // If it stayed, it would lie beside the new store as if it were that store's journal.
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(PrefsTest, MissingFolderIsCreated) {
    fs::path path = dir_ / "a" / "b" / "prefs.db";
    {
        engine::Prefs prefs(path);
        prefs.SetFloat("Volume", 0.25f);
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    engine::Prefs reopened(path);
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.25f);
}

TEST_F(PrefsTest, StoreThatCannotBeOpenedWorksInMemory) {
    // With a file in place of the parent folder, the folder for the store cannot be created. In
    // the second path a folder stands where the store itself should be.
    WriteBytes(dir_ / "file", "a file where a folder should be");
    fs::create_directories(dir_ / "folder.db");
    // The log's words for each: unusable, or a folder without a store that cannot take one.
    std::vector<std::pair<fs::path, std::string>> paths = {{dir_ / "file" / "prefs.db", "memory"},
                                                           {dir_ / "folder.db", "memory"}};
    // Permission bits do not stop root, so this path is added only for other users.
    if (geteuid() != 0) {
        fs::create_directories(dir_ / "locked");
        // The folder can be entered and listed, but no file can be created in it.
        fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        paths.emplace_back(dir_ / "locked" / "prefs.db", "not saved");
    }
    for (const auto& [path, logged] : paths) {
        SCOPED_TRACE(path.string());
        {
            engine::Prefs prefs(path);
            EXPECT_TRUE(LoggedProblem({path.string(), logged}));
            EXPECT_TRUE(prefs.IsUnwritable());
            prefs.SetString("LeaderboardPlayerName", "小明");
            prefs.Save();
            // The value can be read back in the same run even though Save had nowhere to put it.
            EXPECT_EQ(prefs.GetString("LeaderboardPlayerName"), "小明");
        }
        EXPECT_FALSE(fs::is_regular_file(path));
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.db"));
    EXPECT_TRUE(CorruptFiles().empty());
    std::error_code ignored;
    // The form with an error code is used because the folder was not made when running as root,
    // and the other form would throw.
    fs::permissions(dir_ / "locked", fs::perms::owner_all, fs::perm_options::replace, ignored);
}

TEST_F(PrefsTest, WhatIsNotAStoreFileIsLeftInPlaceAndTheStoreIsUnavailable) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& path);
        const char* problem;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& path) { fs::create_directories(path); },
         "a folder is in its place"},
        {"FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         "not a regular file (a FIFO, socket or device)"},
        {"dangling link",
         [](const fs::path& path) { fs::create_symlink(path.parent_path() / "gone", path); },
         "a link to nothing is in its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its object at this path. A link is removed itself, not what it
        // points to.
        fs::remove_all(StorePath());
        c.make(StorePath());
        // This looks at the link itself. Following it would report a missing file for the dangling
        // link.
        fs::file_type before = fs::symlink_status(StorePath()).type();
        {
            engine::Prefs prefs(StorePath());  // a FIFO opened for reading would hang here
            EXPECT_EQ(prefs.GetAccess(), engine::Prefs::Access::Unavailable);
            EXPECT_EQ(prefs.GetProblem(), c.problem);
            prefs.SetInt("Best", 3);
            prefs.Save();
            // The change is kept in memory and goes on counting as unsaved, so a caller can tell
            // that Save did not store it.
            EXPECT_TRUE(prefs.HasUnsavedChanges());
            EXPECT_TRUE(prefs.IsUnwritable());
        }
        EXPECT_EQ(fs::symlink_status(StorePath()).type(), before);
        EXPECT_TRUE(CorruptFiles().empty());
    }
    fs::remove_all(StorePath());
}

/// Values written and closed cleanly, as a finished run leaves them.
void WriteStore(const fs::path& path) {
    // There is no Save here: the values are written when the store closes at the end of the
    // function.
    engine::Prefs prefs(path);
    prefs.SetInt("Best", 796);
    prefs.SetString("Skin", "3");
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorting gives the names a fixed order, so they can be compared with a written list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PrefsTest, ReadingOnlyCreatesAndWritesNothing) {
    {
        engine::Prefs missing(StorePath(), engine::Prefs::Access::ReadOnly);
        EXPECT_EQ(missing.GetAccess(), engine::Prefs::Access::ReadOnly);
        EXPECT_TRUE(missing.List().empty());
    }
    // The missing store was not created just because somebody looked for it.
    EXPECT_TRUE(FolderNames(dir_).empty());

    WriteStore(StorePath());
    std::string bytes = ReadBytes(StorePath());
    {
        engine::Prefs prefs(StorePath(), engine::Prefs::Access::ReadOnly);
        EXPECT_EQ(prefs.GetInt("Best"), 796);
        // The change is accepted in memory, and the comparisons below show that the file does not
        // get it.
        prefs.SetInt("Best", 800);
        prefs.Save();
        EXPECT_TRUE(prefs.HasUnsavedChanges());
    }
    EXPECT_EQ(ReadBytes(StorePath()), bytes);
    // No journal or index file may stay behind either, not only the store has to be unchanged.
    EXPECT_EQ(FolderNames(dir_), std::vector<std::string>{"prefs.db"});
    EXPECT_FALSE(LoggedProblem({"cannot be written"})) << "asked for: nothing to report";
}

TEST_F(PrefsTest, StoreInAReadOnlyFolderIsReadNotEmptied) {
    WriteStore(StorePath());
    std::string bytes = ReadBytes(StorePath());
    // Declared before the store and so destroyed after it: the store is also closed while the
    // folder is still guarded.
    ReadOnlyFolder readOnly(dir_);
    if (!readOnly.Problem().empty()) GTEST_SKIP() << readOnly.Problem();

    engine::Prefs prefs(StorePath());
    // No access was asked for, which normally gives ReadWrite. Here the store steps down to
    // reading instead of starting empty.
    EXPECT_EQ(prefs.GetAccess(), engine::Prefs::Access::ReadOnly);
    EXPECT_EQ(prefs.GetInt("Best"), 796);
    EXPECT_EQ(prefs.GetString("Skin"), "3");
    EXPECT_TRUE(LoggedProblem({StorePath().string(), "cannot be written", "not saved"}));
    EXPECT_TRUE(prefs.IsUnwritable());
    // Being unwritable and having unsaved changes are separate answers: nothing has been set yet,
    // so nothing is waiting.
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    prefs.SetInt("Best", 800);
    prefs.Save();
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.GetInt("Best"), 800);
    EXPECT_EQ(ReadBytes(StorePath()), bytes);
    EXPECT_EQ(FolderNames(dir_), std::vector<std::string>{"prefs.db"});
}

TEST_F(PrefsTest, UnreadableJournalInAReadOnlyFolderMakesTheStoreUnavailable) {
    // A run killed after a commit leaves its commits in the journal, beside the shared memory
    // index that readers need.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Prefs prefs(StorePath());
        prefs.SetInt("Best", 844);
        prefs.Commit();
        // Leaving this way runs no destructors, so the store is not closed and its commit stays in
        // the journal. A normal exit from the test would fold it into the main file.
        _exit(0);
    }
    int status = 0;
    // The files are touched only after the child has ended, so its commit is complete by then.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GT(fs::file_size(StorePath().string() + "-wal"), 0u);
    // Readers would have to build this index again, which they cannot do in a folder that takes no
    // new files.
    fs::remove(StorePath().string() + "-shm");
    ReadOnlyFolder readOnly(dir_);
    if (!readOnly.Problem().empty()) GTEST_SKIP() << readOnly.Problem();

    engine::Prefs prefs(StorePath());
    EXPECT_EQ(prefs.GetAccess(), engine::Prefs::Access::Unavailable);
    EXPECT_NE(prefs.GetProblem().find("journal"), std::string::npos) << prefs.GetProblem();
    EXPECT_TRUE(LoggedProblem({"cannot open", StorePath().string()}));
    // The store is sound and only out of reach, so it must not be moved aside as a broken one.
    EXPECT_TRUE(CorruptFiles().empty());
}

TEST_F(PrefsTest, WritersOnSeveralThreadsLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 100;
    {
        engine::Prefs prefs(StorePath());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The number is captured by value because the loop changes t while the threads are
            // running.
            threads.emplace_back([&prefs, t] {
                for (int i = 0; i < kKeys; ++i) {
                    // The thread number is part of the key, so no two threads write the same one
                    // and each value has to survive.
                    prefs.SetInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
                    // Each thread commits ten times, at 0, 10 and so on up to 90, while the others
                    // are setting values. Keys 91 to 99 are left to another thread's commit or to
                    // the closing of the store.
                    if (i % 10 == 0) prefs.Commit();
                }
            });
        }
        // The threads use the store by reference, so they have to end before the block destroys
        // it.
        for (std::thread& thread : threads)
            thread.join();
    }
    engine::Prefs reopened(StorePath());
    // Four threads with 100 keys each make 400 entries.
    EXPECT_EQ(reopened.List().size(), static_cast<size_t>(kThreads * kKeys));
    EXPECT_EQ(reopened.GetInt("t3_99"), 99);
}

}  // namespace
