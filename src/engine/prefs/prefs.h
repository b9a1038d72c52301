#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The key-value preference store: integers, floats and text under string keys, in one SQLite
/// file. Reads come from memory; what changed is committed in one transaction by Commit() (the
/// engine calls it at the end of every frame) and at once by Save(). Safe to call from any thread.
class Prefs {
public:
    /// A stored value as the store lists it.
    struct Entry {
        std::string key;
        std::string type;  ///< "int", "float" or "string"
        std::string value;
    };

    /// What the store can do with its file.
    enum class Access {
        ReadWrite,
        /// The stored values are read; changes stay in memory (a read-only folder or file).
        ReadOnly,
        /// The file could not be read: the store started empty and keeps changes in memory.
        Unavailable,
    };

    /// A failed commit is retried after this delay, doubled after each further failure up to
    /// kMaxRetryDelaySeconds, so a store that stays unwritable does not stall every frame.
    static constexpr double kFirstRetryDelaySeconds = 0.1;
    static constexpr double kMaxRetryDelaySeconds = 5.0;
    /// Commits failed this many times in a row make the store count as unwritable.
    static constexpr int kFailuresBeforeUnwritable = 3;

    /// Opens (or creates) the store at path. A file that is not a readable store is moved aside
    /// as "<name>.corrupt-<unix seconds>", the log says where, and the store starts empty. A store
    /// in a folder (or a file) that cannot be written is opened ReadOnly and the log says so;
    /// requested ReadOnly, nothing is created or written and a missing file reads as empty.
    explicit Prefs(const std::filesystem::path& path, Access requested = Access::ReadWrite);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Commits what changed since the last commit, now.
    void Save();
    /// Commits what changed since the last commit; cheap when nothing did. After a failed commit
    /// it waits for the retry delay before it tries again.
    void Commit();

    Access GetAccess() const;
    /// Why the store is not ReadWrite, or why its commits fail; empty when neither.
    std::string GetProblem() const;
    /// Changes that are not in the file: pending, failed, or with nowhere to go.
    bool HasUnsavedChanges() const;
    /// Changes cannot reach the file: the store is not ReadWrite, or its last
    /// kFailuresBeforeUnwritable commits failed.
    bool IsUnwritable() const;

    /// Every stored value, sorted by key.
    std::vector<Entry> List() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
