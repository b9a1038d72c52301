/*
 * Turns the achievements JSON into a list of prefabs and stops at the first bad entry with an
 * AssetError that gives its place. Load reads the file and Parse checks the top level, then passes
 * each list item to ReadEntry, which uses an EntryReader for typed lookups and error paths. Parse
 * finally compares identifiers across the list, since a clash cannot be seen from one entry. The
 * resulting catalog keeps the order of the file.
 */
#include "meta/achievement_catalog.h"

#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "util/asset_error.h"

namespace {

using Json = nlohmann::json;
using Kind = AchievementPrefab::Kind;

// The kinds that the data may name. ReadEntry compares the text with KindName of these values, so
// a new kind has to be added here or its entries fail as unknown.
constexpr Kind kKinds[] = {Kind::Achievement, Kind::BallRopeAchievement,
                           Kind::SmallerThanAchievement, Kind::EqualsThanAchievement,
                           Kind::ExampleAchievement};

// Members accepted in an entry. Anything else is an error, so a misspelled optional member is
// reported instead of being silently ignored.
constexpr const char* kMembers[] = {
    "kind",        "objective",         "keysToUse",     "CurrentStateKey", "unlockableSkinId",
    "description", "rewardDescription", "hasProgression"};

// Typed access to one JSON entry that carries the path for its error messages. It holds references
// to the item and the file name, so both must outlive it; the path is its own copy because Name
// extends it.
class EntryReader {
public:
    EntryReader(const Json& item, const std::string& file, std::string entry)
        : item_(item), file_(file), entry_(std::move(entry)) {}

    const std::string& Entry() const { return entry_; }
    // Appends the identifier to the path, so that later errors show both the list index and the
    // achievement meant.
    void Name(const std::string& name) { entry_ += " (" + name + ")"; }
    bool Has(const char* key) const { return item_.contains(key); }

    // With an empty `what` the entry itself is blamed, otherwise the member, as in
    // "achievements[2].kind". It does not return, which is why callers can use the checked value
    // right after the test.
    [[noreturn]] void Fail(const std::string& what, const std::string& reason) const {
        throw AssetError(file_, what.empty() ? entry_ : entry_ + "." + what, reason);
    }

    // A missing member is reported on the entry, with the key in the reason. The returned
    // reference points into the item and lives as long as it does.
    const Json& Require(const char* key) const {
        auto it = item_.find(key);
        if (it == item_.end()) Fail("", std::string("missing \"") + key + "\"");
        return *it;
    }

    std::string Text(const char* key, bool allowEmpty) const {
        const Json& value = Require(key);
        if (!value.is_string()) Fail(key, "expected text");
        std::string text = value.get<std::string>();
        if (!allowEmpty && text.empty()) Fail(key, "must not be empty");
        return text;
    }

    // `what` is passed separately from the value because a counter may sit inside a list, where
    // the path needs an index such as "keysToUse[1]".
    AchievementKeys Counter(const Json& value, const std::string& what) const {
        if (!value.is_string()) Fail(what, "expected a counter name");
        auto key = AchievementKeyFromName(value.get<std::string>());
        if (!key) Fail(what, "unknown counter \"" + value.get<std::string>() + "\"");
        return *key;
    }

private:
    const Json& item_;
    const std::string& file_;
    std::string entry_;
};

AchievementPrefab ReadEntry(const Json& item, const std::string& file, size_t index) {
    // The reader is made before the type check, so that even an item that is not an object gets an
    // error with its index.
    EntryReader reader(item, file, "achievements[" + std::to_string(index) + "]");
    if (!item.is_object()) reader.Fail("", "expected an object");
    for (const auto& [key, value] : item.items()) {
        bool known = false;
        for (const char* member : kMembers)
            known = known || key == member;
        if (!known) reader.Fail(key, "unknown entry");
    }

    AchievementPrefab prefab;
    std::string kind = reader.Text("kind", false);
    bool kindKnown = false;
    for (Kind candidate : kKinds) {
        if (kind == AchievementPrefab::KindName(candidate)) {
            prefab.kind = candidate;
            kindKnown = true;
        }
    }
    if (!kindKnown) reader.Fail("kind", "unknown kind \"" + kind + "\"");

    const Json& objective = reader.Require("objective");
    // The type test comes first because reading a non-number would throw the JSON library's own
    // exception. The range is checked in 64 bits before narrowing, so 2147483648 is refused
    // instead of wrapping. A value written as 10.0 is a floating-point number in JSON terms here
    // and is refused too.
    if (!objective.is_number_integer() || objective.get<int64_t>() < 0 ||
        objective.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        reader.Fail("objective", "expected a whole number from 0 to 2147483647");
    }
    prefab.objective = static_cast<int32_t>(objective.get<int64_t>());
    prefab.unlockableSkinId = reader.Text("unlockableSkinId", false);
    // Possible only now, as the name needs the kind, objective and skin; errors before this point
    // carry the index alone.
    reader.Name(AchievementPrefab::KindName(prefab.kind) + std::to_string(prefab.objective) +
                prefab.unlockableSkinId);

    const Json& keys = reader.Require("keysToUse");
    // An empty list is refused because achievements are checked from the listeners on these
    // counters; with none, nothing would trigger the check.
    if (!keys.is_array() || keys.empty()) reader.Fail("keysToUse", "expected a list of counters");
    for (size_t i = 0; i < keys.size(); ++i) {
        prefab.keysToUse.push_back(reader.Counter(keys[i], "keysToUse[" + std::to_string(i) + "]"));
    }
    // The state counter is required for the ball-rope kinds and refused for the others, so data
    // cannot carry a counter that would have no effect.
    if (prefab.IsBallRope()) {
        prefab.CurrentStateKey =
            reader.Counter(reader.Require("CurrentStateKey"), "CurrentStateKey");
    } else if (reader.Has("CurrentStateKey")) {
        reader.Fail("CurrentStateKey", "only ball-skin achievements read a state counter");
    }

    prefab.description = reader.Text("description", false);
    // Optional, and may be present but empty. When it or hasProgression is absent, the prefab
    // keeps its default.
    if (reader.Has("rewardDescription"))
        prefab.rewardDescription = reader.Text("rewardDescription", true);
    if (reader.Has("hasProgression")) {
        const Json& progression = item["hasProgression"];
        if (!progression.is_boolean()) reader.Fail("hasProgression", "expected true or false");
        prefab.hasProgression = progression.get<bool>();
    }
    return prefab;
}

}  // namespace

AchievementCatalog AchievementCatalog::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "(file)", "cannot be read");
    std::stringstream text;
    // An empty file leaves `text` empty, which Parse then reports as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

AchievementCatalog AchievementCatalog::Parse(std::string_view text, const std::string& file) {
    // The false argument turns off the parser's exceptions. Bad input gives a discarded value
    // instead, which becomes an AssetError like the other failures.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) throw AssetError(file, "(file)", "not valid JSON");
    if (!root.is_object()) throw AssetError(file, "(file)", "expected an object");
    for (const auto& [key, value] : root.items()) {
        if (key != "EnableAchievements" && key != "achievements") {
            throw AssetError(file, key, "unknown entry");
        }
    }

    AchievementCatalog catalog;
    auto enable = root.find("EnableAchievements");
    if (enable == root.end()) throw AssetError(file, "(file)", "missing \"EnableAchievements\"");
    if (!enable->is_boolean())
        throw AssetError(file, "EnableAchievements", "expected true or false");
    catalog.EnableAchievements = enable->get<bool>();

    auto list = root.find("achievements");
    if (list == root.end()) throw AssetError(file, "(file)", "missing \"achievements\"");
    if (!list->is_array()) throw AssetError(file, "achievements", "expected a list");
    // Two achievements with one identifier would share their validated marker.
    std::map<std::string, size_t> identifiers;
    for (size_t i = 0; i < list->size(); ++i) {
        AchievementPrefab prefab = ReadEntry((*list)[i], file, i);
        // Built from the same parts in the same order as Achievement::achievementId, with the
        // kind's name in place of the class name; the two must stay in step. The parts have no
        // separator, so within one kind objective 1 with skin "2a" and objective 12 with skin "a"
        // both end in "12a" and count as duplicates.
        std::string id = AchievementPrefab::KindName(prefab.kind) +
                         std::to_string(prefab.objective) + prefab.unlockableSkinId;
        // emplace leaves an existing entry untouched, so on a clash `previous` still holds the
        // index of the earlier achievement for the message.
        auto [previous, added] = identifiers.emplace(id, i);
        if (!added) {
            throw AssetError(file, "achievements[" + std::to_string(i) + "] (" + id + ")",
                             "same identifier as achievements[" + std::to_string(previous->second) +
                                 "]: they would share one validated marker");
        }
        catalog.achievements.push_back(std::move(prefab));
    }
    return catalog;
}
