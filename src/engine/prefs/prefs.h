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

    /// Opens (or creates) the store at path. A file that is not a readable store is moved aside
    /// as "<name>.corrupt-<unix seconds>", the log says where, and the store starts empty.
    explicit Prefs(const std::filesystem::path& path);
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
    /// Commits what changed since the last commit; cheap when nothing did.
    void Commit();

    /// Every stored value, sorted by key.
    std::vector<Entry> List() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
