/*
 * Turns the player's record into one JSON text in the preference store and back. Load fetches the
 * text, FromJson parses it and checks each known member's type, and Init fills in what a first run
 * lacks. A std::runtime_error from FromJson makes Load set the text aside and start from an empty
 * record. Save stores what ToJson builds by hand. Counters are a list searched by name, so their
 * order survives a round trip.
 */
#include "data/player_storage.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/json_text.h"
#include "engine/core/build_info.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace {

// Ordered, so that counters keep their stored order.
using Json = nlohmann::ordered_json;

// Folds only the letters A to Z, whatever the locale. The sizes are compared first because
// std::equal reads as many characters from b as a has.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Other programs write the record's booleans in any letter case (`True`, `FALSE`), which JSON
// does not allow: such bare words are lowered before parsing. Text inside strings is kept.
std::string LowerBooleanWords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (inString) {
            // An escaped character, a quote included, never ends the string.
            size_t length = c == '\\' && i + 1 < text.size() ? 2 : 1;
            // A backslash that is the very last character is copied alone, so the substring never
            // claims a character past the end.
            out += text.substr(i, length);
            if (c == '"') inString = false;
            i += length;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        // Takes the whole run of letters, so a longer word such as Trueish is copied unchanged and
        // the parser still rejects it.
        size_t end = i;
        while (end < text.size() &&
               ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z'))) {
            ++end;
        }
        if (end == i) {
            out += c;
            ++i;
            continue;
        }
        std::string_view word = text.substr(i, end - i);
        if (EqualsIgnoreCase(word, "true")) {
            out += "true";
        } else if (EqualsIgnoreCase(word, "false")) {
            out += "false";
        } else {
            out += word;
        }
        i = end;
    }
    return out;
}

// Throws the error that Load catches and quotes in its warning. Being noreturn, it lets the
// readers below end without a return value.
[[noreturn]] void Fail(std::string_view member, std::string_view expected) {
    throw std::runtime_error(std::string(member) + ": expected " + std::string(expected));
}

// Quoted text passes through LowerBooleanWords untouched, so a string such as "FALSE" arrives in
// its stored case and is compared here ignoring case. Numbers and null fail.
bool ReadBool(const Json& value, std::string_view member) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (EqualsIgnoreCase(text, "true")) return true;
        if (EqualsIgnoreCase(text, "false")) return false;
    }
    Fail(member, "true or false");
}

int64_t ReadInteger(const Json& value, std::string_view member, int64_t min, int64_t max) {
    // An unsigned value above the int64_t maximum is refused before the conversion, which would
    // turn 9223372036854775808 into a negative number. A value written as 1.0 is a floating-point
    // number to the parser and is refused too.
    bool fits =
        value.is_number_integer() &&
        !(value.is_number_unsigned() &&
          value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
    if (fits) {
        int64_t number = value.get<int64_t>();
        if (number >= min && number <= max) return number;
    }
    Fail(member,
         max == std::numeric_limits<int64_t>::max() ? "a 64-bit integer" : "a 32-bit integer");
}

// One bad counter, such as 1.5 or 3000000000, throws and so makes the entire record unreadable,
// not just its own entry.
PlayerStorage::Counters ReadCounters(const Json& value) {
    if (!value.is_object()) Fail("Achievements", "an object of counters");
    PlayerStorage::Counters counters;
    for (const auto& [name, count] : value.items()) {
        counters.emplace_back(
            name, static_cast<int32_t>(ReadInteger(count, "Achievements." + name,
                                                   std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max())));
    }
    return counters;
}

// Keeps an unreadable record without overwriting one kept earlier; returns the key used.
std::string KeepUnreadable(engine::Prefs& prefs, const std::string& text) {
    std::string key = PlayerStorage::kUnreadableKey;
    // Stops at the first key that is free or already holds this same text, so meeting the same
    // text again adds no further copy. With the base key and ".1" holding other texts, the body
    // runs for n = 1 and n = 2 and ".2" is used.
    for (int n = 1; prefs.HasKey(key) && prefs.GetString(key) != text; ++n) {
        key = std::string(PlayerStorage::kUnreadableKey) + "." + std::to_string(n);
    }
    prefs.SetString(key, text);
    return key;
}

}  // namespace

PlayerStorage PlayerStorage::Load() {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    std::string text = prefs.HasKey(kKey) ? prefs.GetString(kKey) : "{}";
    PlayerStorage record;
    try {
        record = FromJson(text);
    } catch (const std::runtime_error& error) {
        // The copy has to be made here, because the next Save replaces the text under kKey.
        std::string keptUnder = KeepUnreadable(prefs, text);
        engine::log::Warning(std::string("The player record under \"") + kKey +
                             "\" cannot be read (" + error.what() + "); it is kept under \"" +
                             keptUnder + "\" and the game starts from first-run values");
        // An empty object gives no install version and both switches off, which Init then treats
        // as a first run.
        record = FromJson("{}");
    }
    record.Init();
    return record;
}

// The switches are set only while there is no install version. Once one is stored, a player who
// turned the sound off keeps that choice, and a newer app leaves the recorded version as it was.
void PlayerStorage::Init() {
    if (!InstallVersion || InstallVersion->empty()) {
        InstallVersion = engine::kAppVersion;
        IsSoundEnabled = true;
        IsVibrationEnabled = true;
    }
    if (!Achievements) Achievements.emplace();
}

void PlayerStorage::Save() const {
    engine::Engine::Get().GetPrefs().SetString(kKey, ToJson());
}

// The default covers both a missing list and a missing name; a counter stored as 0 returns 0, not
// the default.
int32_t PlayerStorage::GetAchievement(AchievementKeys key, int32_t defaultValue) const {
    if (!Achievements) return defaultValue;
    std::string_view name = AchievementKeyName(key);
    for (const auto& [counter, value] : *Achievements) {
        if (counter == name) return value;
    }
    return defaultValue;
}

void PlayerStorage::SetAchievement(AchievementKeys key, int32_t value) {
    if (!Achievements) Achievements.emplace();
    std::string_view name = AchievementKeyName(key);
    for (auto& [counter, stored] : *Achievements) {
        if (counter == name) {
            stored = value;
            return;
        }
    }
    // A new counter goes to the end, so those already stored keep their places in the text.
    Achievements->emplace_back(std::string(name), value);
}

void PlayerStorage::DeleteAchievement(AchievementKeys key) {
    if (!Achievements) return;
    std::string_view name = AchievementKeyName(key);
    std::erase_if(*Achievements, [name](const auto& entry) { return entry.first == name; });
}

// After a first run with app version 1.0 this gives
// {"InstallVersion":"1.0","IsSoundEnabled":true,"IsVibrationEnabled":true,"LastConnection":0,"Achievements":{}}.
std::string PlayerStorage::ToJson() const {
    std::string out = "{";
    auto member = [&out](std::string_view name) {
        // Until a member is added the text is just the opening brace, so a size above 1 means a
        // comma is due, whether or not InstallVersion was written.
        if (out.size() > 1) out += ',';
        AppendJsonString(out, name);
        out += ':';
    };
    if (InstallVersion) {
        member("InstallVersion");
        AppendJsonString(out, *InstallVersion);
    }
    member("IsSoundEnabled");
    out += IsSoundEnabled ? "true" : "false";
    member("IsVibrationEnabled");
    out += IsVibrationEnabled ? "true" : "false";
    member("LastConnection");
    out += std::to_string(LastConnection);
    if (Achievements) {
        member("Achievements");
        out += '{';
        for (size_t i = 0; i < Achievements->size(); ++i) {
            if (i > 0) out += ',';
            AppendJsonString(out, (*Achievements)[i].first);
            out += ':';
            out += std::to_string((*Achievements)[i].second);
        }
        out += '}';
    }
    out += '}';
    return out;
}

PlayerStorage PlayerStorage::FromJson(std::string_view text) {
    // With exceptions turned off, bad syntax comes back as a discarded value. It is rethrown as
    // std::runtime_error, the type Load catches; the library's own exceptions do not derive from
    // it.
    Json root = Json::parse(LowerBooleanWords(text), nullptr, false);
    if (root.is_discarded()) throw std::runtime_error("not JSON");
    if (!root.is_object()) throw std::runtime_error("not a JSON object");

    // The load starts from zero values, not from the constructor's.
    PlayerStorage record;
    // A record that lacks a switch therefore reads as off, and Init turns it on only when the
    // install version is missing as well.
    record.IsSoundEnabled = false;
    record.IsVibrationEnabled = false;
    // Members are applied in stored order, so of two names that differ only in letter case the
    // later one wins.
    for (const auto& [name, value] : root.items()) {
        if (EqualsIgnoreCase(name, "InstallVersion")) {
            if (value.is_null()) {
                record.InstallVersion.reset();
            } else if (value.is_string()) {
                record.InstallVersion = value.get<std::string>();
            } else {
                Fail("InstallVersion", "text");
            }
        } else if (EqualsIgnoreCase(name, "IsSoundEnabled")) {
            record.IsSoundEnabled = ReadBool(value, "IsSoundEnabled");
        } else if (EqualsIgnoreCase(name, "IsVibrationEnabled")) {
            record.IsVibrationEnabled = ReadBool(value, "IsVibrationEnabled");
        } else if (EqualsIgnoreCase(name, "LastConnection")) {
            record.LastConnection =
                ReadInteger(value, "LastConnection", std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<int64_t>::max());
        } else if (EqualsIgnoreCase(name, "Achievements")) {
            if (value.is_null()) {
                record.Achievements.reset();
            } else {
                record.Achievements = ReadCounters(value);
            }
        }
    }
    return record;
}
