#include "engine/prefs/prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/log/log.h"
#include "engine/text/number_text.h"

namespace engine {
namespace {

// The index of each alternative is the index of its name in kTypeNames.
using Value = std::variant<int, float, std::string>;
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// A locked store fails this commit and is retried at the next one instead of stalling the frame.
constexpr int kBusyTimeoutMs = 50;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'string'),"
    " value"
    ") WITHOUT ROWID";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// close_v2 waits for the statements still alive, so the order of destruction does not matter.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

enum class OpenStatus { Ready, NotAStore, Unavailable };

struct OpenResult {
    OpenStatus status;
    std::string reason;
    int code = SQLITE_OK;
};

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Bitwise, so that -0.0 replaces 0.0 and a NaN does not count as a change every frame.
    if (const float* f = std::get_if<float>(&a)) {
        float other = std::get<float>(b);
        std::uint32_t bitsA = 0;
        std::uint32_t bitsB = 0;
        static_assert(sizeof bitsA == sizeof other);
        std::memcpy(&bitsA, f, sizeof bitsA);
        std::memcpy(&bitsB, &other, sizeof bitsB);
        return bitsA == bitsB;
    }
    return a == b;
}

std::string FormatValue(const Value& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    return text::ShortestText(std::get<float>(value));
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a statement that returns no rows and makes it ready for the next use.
bool Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A "file:" URI naming path, for the query parameters that only URIs take.
std::string FileUri(const std::filesystem::path& path, std::string_view query) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

// Why this process cannot write to path, or empty when it can.
std::string WriteProblem(const std::filesystem::path& path) {
    if (::access(path.c_str(), W_OK) == 0) return {};
    return path.string() + ": " + std::strerror(errno);
}

}  // namespace

struct Prefs::Impl {
    // A key without a value was deleted; it stays until the commit has removed its row.
    struct Slot {
        std::optional<Value> value;
        bool dirty = false;
    };
    using Slots = std::map<std::string, Slot, std::less<>>;

    Impl(std::filesystem::path storePath, Access requestedAccess)
        : path(std::move(storePath)), requested(requestedAccess) {}

    void Start();
    OpenResult CheckKind() const;
    std::string FolderWriteProblem() const;
    OpenResult OpenToWrite();
    OpenResult Open();
    OpenResult OpenReadOnly();
    OpenResult Connect(int flags, const char* uri = nullptr);
    OpenResult Check(bool& hasTable);
    int Prepare(const char* sql, Statement& statement, unsigned flags = 0);
    OpenResult Failure(int rc, std::string_view step) const;
    OpenResult PrepareStatements();
    OpenResult Load();
    bool MoveAside(const std::string& reason);
    void Close();
    void Commit(bool now);
    bool WriteChanges(std::string& error);
    void Set(std::string_view key, Value value);
    void MarkDirty(Slots::iterator slot);
    const Value* Find(std::string_view key) const;
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;

    const std::filesystem::path path;
    const Access requested;
    Access access = Access::ReadWrite;
    // Why access is not ReadWrite.
    std::string accessProblem;
    mutable std::mutex mutex;
    // What the game sees; the file plus the pending changes always equals it.
    Slots slots;
    // The slots to write or delete at the next commit (map iterators stay valid).
    std::vector<Slots::iterator> dirty;
    // Every row is deleted before the dirty slots are written.
    bool clearAll = false;
    int failedCommits = 0;
    std::string commitProblem;
    std::chrono::steady_clock::time_point nextAttempt;

    Database db;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

void Prefs::Impl::Start() {
    const bool inMemory = path == ":memory:";
    // Something that is not a store file in its place is left as it is.
    OpenResult result = inMemory ? OpenResult{OpenStatus::Ready, {}} : CheckKind();
    if (result.status == OpenStatus::Ready) {
        std::string writeProblem;
        if (!inMemory) {
            writeProblem = requested == Access::ReadOnly ? "opened to read" : FolderWriteProblem();
        }
        result = writeProblem.empty() ? OpenToWrite() : OpenReadOnly();
        if (result.status == OpenStatus::Ready && !writeProblem.empty()) {
            access = Access::ReadOnly;
            accessProblem = writeProblem;
            if (requested != Access::ReadOnly) {
                log::Warning("prefs: " + path.string() + " cannot be written (" + writeProblem +
                             "): the stored preferences are read, changes are not saved");
            }
        }
    }
    if (result.status != OpenStatus::Ready) {
        Close();
        slots.clear();
        access = Access::Unavailable;
        accessProblem = result.reason;
        log::Error("prefs: cannot open " + path.string() + " (" + result.reason +
                   "); preferences are kept in memory only");
    }
}

OpenResult Prefs::Impl::OpenToWrite() {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) return {OpenStatus::Unavailable, "cannot create its folder: " + error.message()};
    OpenResult result = Open();
    if (result.status == OpenStatus::NotAStore) {
        result = MoveAside(result.reason) ? Open()
                                          : OpenResult{OpenStatus::Unavailable, "cannot move it"};
    }
    return result;
}

OpenResult Prefs::Impl::CheckKind() const {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) return {OpenStatus::Ready, {}};
    fs::file_status target = fs::status(path, error);
    if (!fs::exists(target)) return {OpenStatus::Unavailable, "a link to nothing is in its place"};
    if (fs::is_directory(target)) return {OpenStatus::Unavailable, "a folder is in its place"};
    if (!fs::is_regular_file(target)) {
        return {OpenStatus::Unavailable, "not a regular file (a FIFO, socket or device)"};
    }
    return {OpenStatus::Ready, {}};
}

std::string Prefs::Impl::FolderWriteProblem() const {
    namespace fs = std::filesystem;
    std::error_code error;
    // The journals are new files beside the store, so the folder must take them.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::exists(folder, error)) return {};  // created, or refused, when opened
    std::string problem = WriteProblem(folder);
    if (problem.empty() && fs::exists(path, error)) problem = WriteProblem(path);
    return problem;
}

OpenResult Prefs::Impl::Failure(int rc, std::string_view step) const {
    std::string reason =
        std::string(step) + ": " + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc));
    return {IsCorruption(rc) ? OpenStatus::NotAStore : OpenStatus::Unavailable, reason, rc};
}

int Prefs::Impl::Prepare(const char* sql, Statement& statement, unsigned flags) {
    // Finalizing first, so that it cannot overwrite the error of this prepare.
    statement.reset();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db.get(), sql, -1, flags, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

OpenResult Prefs::Impl::Connect(int flags, const char* uri) {
    sqlite3* handle = nullptr;
    if (uri) flags |= SQLITE_OPEN_URI;
    int rc =
        sqlite3_open_v2(uri ? uri : path.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    db.reset(handle);
    if (rc != SQLITE_OK) return Failure(rc, "open");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return {OpenStatus::Ready, {}};
}

OpenResult Prefs::Impl::Open() {
    slots.clear();
    // An existing file is checked and read on a read-only connection, which writes nothing (not
    // even a checkpoint of a journal left beside it), so a file that is not ours is moved intact.
    bool hasTable = false;
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > 0) {
        OpenResult checked = Connect(SQLITE_OPEN_READONLY);
        if (checked.status == OpenStatus::Ready) checked = Check(hasTable);
        Close();
        if (checked.status != OpenStatus::Ready) return checked;
    }

    if (OpenResult connected = Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        connected.status != OpenStatus::Ready) {
        return connected;
    }
    // WAL appends each commit to a log and lets readers run beside it; with synchronous=NORMAL a
    // commit does not wait for fsync (only checkpoints do), so the end-of-frame commit never
    // stalls a frame. A power cut may lose the last commits but never corrupts the file.
    Statement journal;
    int rc = Prepare("PRAGMA journal_mode=WAL", journal);
    if (rc == SQLITE_OK) rc = sqlite3_step(journal.get());
    if (rc != SQLITE_ROW) return Failure(rc, "set up");
    if (std::string mode = ColumnText(journal.get(), 0); mode != "wal" && mode != "memory") {
        log::Warning("prefs: " + path.string() + " stays in " + mode +
                     " journal mode; commits are slower");
    }
    journal.reset();
    // The journal is emptied into the store (a checkpoint) once it holds 100 pages, 400 KB,
    // instead of SQLite's 1000: at 4 MB it could fill a small disk by itself and stop every
    // commit. After a longer one (a reader held it back) the file is cut back to 1 MB.
    rc = sqlite3_exec(db.get(),
                      "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=100; "
                      "PRAGMA journal_size_limit=1048576",
                      nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !hasTable) {
        rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) return Failure(rc, "set up");
    return PrepareStatements();
}

OpenResult Prefs::Impl::OpenReadOnly() {
    slots.clear();
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error && std::filesystem::exists(path)) return {OpenStatus::Unavailable, error.message()};
    if (error || size == 0) return {OpenStatus::Ready, {}};  // nothing stored yet

    // A reader of a WAL store makes the -wal and -shm files beside it when they are missing,
    // which a read-only folder refuses and a reader should not do. Without a journal, or with an
    // empty one (a writer's open on a full disk leaves one beside an index it could not size), the
    // main file holds every commit and is read as a file that nothing changes; with commits in
    // the journal (a writer is running or one was killed), its index is needed to read them.
    const std::filesystem::path journal = path.string() + "-wal";
    const bool hasJournal = std::filesystem::exists(journal, error);
    const bool journalEmpty = !hasJournal || std::filesystem::file_size(journal, error) == 0;
    const std::string immutable = FileUri(path, "immutable=1");
    bool hasTable = false;
    OpenResult result = Connect(SQLITE_OPEN_READONLY, journalEmpty ? immutable.c_str() : nullptr);
    if (result.status == OpenStatus::Ready) result = Check(hasTable);
    Close();
    if (result.status == OpenStatus::Unavailable && (result.code & 0xff) == SQLITE_CANTOPEN &&
        !journalEmpty) {
        return {OpenStatus::Unavailable,
                "its journal " + journal.string() +
                    " holds commits that cannot be read without writing to the folder"};
    }
    if (result.status == OpenStatus::NotAStore) result.status = OpenStatus::Unavailable;
    return result;
}

OpenResult Prefs::Impl::Check(bool& hasTable) {
    Statement schema;
    int rc = Prepare(
        "SELECT coalesce(sum(type = 'table' AND name = 'prefs'), 0), count(*) FROM sqlite_master",
        schema);
    if (rc == SQLITE_OK) rc = sqlite3_step(schema.get());
    if (rc != SQLITE_ROW) return Failure(rc, "read schema");
    hasTable = sqlite3_column_int(schema.get(), 0) > 0;
    bool isEmpty = sqlite3_column_int(schema.get(), 1) == 0;
    schema.reset();
    if (!hasTable && !isEmpty) return {OpenStatus::NotAStore, "a database without a prefs table"};
    if (!hasTable) return {OpenStatus::Ready, {}};

    OpenResult result = Load();
    if (result.status == OpenStatus::Ready) result = PrepareStatements();
    // A prefs table that does not take our statements belongs to another program.
    if (result.status == OpenStatus::Unavailable && (result.code & 0xff) == SQLITE_ERROR) {
        result.status = OpenStatus::NotAStore;
    }
    return result;
}

OpenResult Prefs::Impl::PrepareStatements() {
    const std::pair<Statement*, const char*> statements[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        if (int rc = Prepare(sql, *statement, SQLITE_PREPARE_PERSISTENT); rc != SQLITE_OK) {
            return Failure(rc, "prepare");
        }
    }
    return {OpenStatus::Ready, {}};
}

OpenResult Prefs::Impl::Load() {
    // quick_check finds damaged pages that a plain read of the table might not touch.
    Statement statement;
    int rc = Prepare("PRAGMA quick_check(1)", statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return Failure(rc, "check");
    if (std::string verdict = ColumnText(statement.get(), 0); verdict != "ok") {
        return {OpenStatus::NotAStore, "check: " + verdict};
    }

    rc = Prepare("SELECT key, type, value FROM prefs", statement);
    if (rc != SQLITE_OK) return Failure(rc, "read");
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::string key = ColumnText(statement.get(), 0);
        std::string type = ColumnText(statement.get(), 1);
        if (type == kTypeNames[0]) {
            slots[std::move(key)].value = sqlite3_column_int(statement.get(), 2);
        } else if (type == kTypeNames[1]) {
            slots[std::move(key)].value =
                static_cast<float>(sqlite3_column_double(statement.get(), 2));
        } else {
            slots[std::move(key)].value = ColumnText(statement.get(), 2);
        }
    }
    if (rc != SQLITE_DONE) return Failure(rc, "read");
    return {OpenStatus::Ready, {}};
}

bool Prefs::Impl::MoveAside(const std::string& reason) {
    Close();
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    const std::string base = path.string() + ".corrupt-" + std::to_string(seconds);
    std::filesystem::path target = base;
    std::error_code error;
    for (int counter = 2; std::filesystem::exists(target, error); ++counter) {
        target = base + "-" + std::to_string(counter);
    }
    std::filesystem::rename(path, target, error);
    // The journals go along: left behind, they would be replayed into the new empty store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path journal = path.string() + suffix;
        if (!error && std::filesystem::exists(journal, error)) {
            std::filesystem::rename(journal, target.string() + suffix, error);
        }
    }
    if (error) {
        log::Error("prefs: " + path.string() + " is not a readable preference store (" + reason +
                   ") and cannot be moved to " + target.string() + ": " + error.message());
        return false;
    }
    log::Warning("prefs: " + path.string() + " is not a readable preference store (" + reason +
                 "); moved it to " + target.string() + " and started an empty store");
    return true;
}

void Prefs::Impl::Close() {
    begin.reset();
    commit.reset();
    rollback.reset();
    upsert.reset();
    remove.reset();
    removeAll.reset();
    db.reset();
}

void Prefs::Impl::Commit(bool now) {
    std::lock_guard lock(mutex);
    if (!clearAll && dirty.empty()) return;
    // Read-only or unavailable: the changes stay in memory, unsaved.
    if (!db) return;
    const auto clock = std::chrono::steady_clock::now();
    if (!now && failedCommits > 0 && clock < nextAttempt) return;
    std::string error;
    if (WriteChanges(error)) {
        if (failedCommits > 0) {
            log::Warning("prefs: committed to " + path.string() + " after " +
                         std::to_string(failedCommits) + " failed attempts");
        }
        failedCommits = 0;
        commitProblem.clear();
        for (Slots::iterator slot : dirty) {
            slot->second.dirty = false;
            if (!slot->second.value) slots.erase(slot);
        }
        dirty.clear();
        clearAll = false;
        return;
    }
    commitProblem = error;
    double delay = kFirstRetryDelaySeconds * std::pow(2.0, std::min(failedCommits, 16));
    nextAttempt =
        clock + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::min(delay, kMaxRetryDelaySeconds)));
    // Logged once per run of failures: the engine tells the player when they go on, and the
    // program says at its end what was not saved.
    if (++failedCommits == 1) {
        log::Warning("prefs: cannot commit to " + path.string() + " (" + error + "); keeping " +
                     std::to_string(dirty.size()) + " changed keys for the next commit");
    }
}

bool Prefs::Impl::WriteChanges(std::string& error) {
    bool ok = Run(begin.get());
    ok = ok && (!clearAll || Run(removeAll.get()));
    for (auto slot = dirty.begin(); ok && slot != dirty.end(); ++slot) {
        const std::string& key = (*slot)->first;
        if (!(*slot)->second.value) {
            BindText(remove.get(), 1, key);
            ok = Run(remove.get());
            continue;
        }
        const Value& value = *(*slot)->second.value;
        BindText(upsert.get(), 1, key);
        BindText(upsert.get(), 2, kTypeNames[value.index()]);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert.get(), 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert.get(), 3, static_cast<double>(*real));
        } else {
            BindText(upsert.get(), 3, std::get<std::string>(value));
        }
        ok = Run(upsert.get());
    }
    ok = ok && Run(commit.get());
    if (!ok) {
        error = sqlite3_errmsg(db.get());
        if (!sqlite3_get_autocommit(db.get())) Run(rollback.get());
    }
    return ok;
}

void Prefs::Impl::MarkDirty(Slots::iterator slot) {
    if (slot->second.dirty) return;
    slot->second.dirty = true;
    dirty.push_back(slot);
}

const Value* Prefs::Impl::Find(std::string_view key) const {
    auto found = slots.find(key);
    if (found == slots.end() || !found->second.value) return nullptr;
    return &*found->second.value;
}

void Prefs::Impl::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex);
    auto slot = slots.lower_bound(key);
    if (slot == slots.end() || slot->first != key) {
        slot = slots.emplace_hint(slot, std::string(key), Slot{});
    } else if (slot->second.value && SameValue(*slot->second.value, value)) {
        return;
    }
    slot->second.value = std::move(value);
    MarkDirty(slot);
}

template <typename T>
T Prefs::Impl::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(mutex);
    const Value* found = Find(key);
    const T* value = found ? std::get_if<T>(found) : nullptr;
    return value ? *value : defaultValue;
}

Prefs::Prefs(const std::filesystem::path& path, Access requested)
    : impl_(std::make_unique<Impl>(path, requested)) {
    impl_->Start();
}

Prefs::~Prefs() {
    impl_->Commit(true);
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    return impl_->Get(key, defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    return impl_->Get(key, defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return impl_->Get(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) {
    impl_->Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    impl_->Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    impl_->Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    auto slot = impl_->slots.find(key);
    if (slot == impl_->slots.end() || !slot->second.value) return;
    slot->second.value.reset();
    impl_->MarkDirty(slot);
}

void Prefs::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->slots.empty()) return;
    impl_->slots.clear();
    impl_->dirty.clear();
    impl_->clearAll = true;
}

void Prefs::Save() {
    impl_->Commit(true);
}

void Prefs::Commit() {
    impl_->Commit(false);
}

Prefs::Access Prefs::GetAccess() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->access;
}

std::string Prefs::GetProblem() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accessProblem.empty() ? impl_->commitProblem : impl_->accessProblem;
}

bool Prefs::HasUnsavedChanges() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->clearAll || !impl_->dirty.empty();
}

bool Prefs::IsUnwritable() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->access != Access::ReadWrite || impl_->failedCommits >= kFailuresBeforeUnwritable;
}

std::vector<Prefs::Entry> Prefs::List() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<Entry> entries;
    entries.reserve(impl_->slots.size());
    for (const auto& [key, slot] : impl_->slots) {
        if (slot.value) {
            entries.push_back({key, kTypeNames[slot.value->index()], FormatValue(*slot.value)});
        }
    }
    return entries;
}

}  // namespace engine
