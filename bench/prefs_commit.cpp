// The end-of-frame prefs commit of 100 changed keys, beside the same 100 upserts written as one
// bare SQLite transaction: the store's bookkeeping should cost little next to the write itself.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 100;

// Owns a folder under the system's temporary directory for one benchmark run. The process id keeps
// simultaneous runs apart, and removing the path first clears what a crashed run with the same id
// left behind.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(fs::temp_directory_path() /
                ("hoopdrop-bench-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    // The destructor deletes the folder, so a copy going out of scope would take it away from the
    // original.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("UNLOCKED_SKIN_" + std::to_string(i));
    return keys;
}

void BM_PrefsCommit100(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the folder goes once prefs is
    // gone.
    TempFolder folder("prefs");
    engine::Prefs prefs(folder.Path() / "prefs.db");
    const std::vector<std::string> keys = Keys();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kKeys; ++i)
            prefs.SetInt(keys[i], round + i);
        prefs.Commit();
    }
}
BENCHMARK(BM_PrefsCommit100)->Unit(benchmark::kMicrosecond);

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused many times. On
    // an error the returned statement is null.
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

// For statements that return no rows, where a single step runs them to the end. The reset makes
// the statement ready for new bindings and the next run.
void Run(sqlite3_stmt* statement) {
    sqlite3_step(statement);
    sqlite3_reset(statement);
}

void BM_BareSqliteTransaction100(benchmark::State& state) {
    TempFolder folder("bare");
    sqlite3* db = nullptr;
    if (sqlite3_open((folder.Path() / "bare.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        return;
    }
    // Must come before the upsert is prepared, because SQLite resolves table names at that point.
    // In WAL mode with synchronous=NORMAL a commit doesn't wait for a disk sync each time.
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
        " type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'string'), value)"
        " WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* begin = Prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = Prepare(db, "COMMIT");
    sqlite3_stmt* upsert =
        Prepare(db,
                "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    const std::vector<std::string> keys = Keys();
    int round = 0;
    for (auto _ : state) {
        ++round;
        Run(begin);
        for (int i = 0; i < kKeys; ++i) {
            // SQLITE_STATIC makes SQLite read the key in place without copying; that holds because
            // keys stays unchanged beyond the loop.
            sqlite3_bind_text(upsert, 1, keys[i].data(), static_cast<int>(keys[i].size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 3, round + i);
            Run(upsert);
        }
        Run(commit);
    }
    // Statements are finalized first, since sqlite3_close refuses to close a connection that still
    // has any.
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteTransaction100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
