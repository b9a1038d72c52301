/*
 * Reads one comma-separated text, checks it and keeps it as the single process-wide list that the
 * getters serve. Load passes the file's bytes to Use, Use has Parse split and check them, and the
 * stored list is replaced only once Parse has returned, so a failed check leaves the old one in
 * place. Until a first list is stored, GetName and GetRandomName throw.
 */
#include "profiles/bot_names.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/engine.h"
#include "util/asset_error.h"

namespace {

struct Installed {
    std::string text;
    std::vector<std::string> names;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

void Expect(const std::vector<std::string>& names, size_t index, const char* expected,
            const std::string& file) {
    if (names[index] != expected) {
        throw AssetError(
            file, "entry " + std::to_string(index),
            "must be \"" + std::string(expected) + "\", found \"" + names[index] + "\"");
    }
}

}  // namespace

const std::string& BotNames::LIST_NAME() {
    return Current().text;
}

void BotNames::Load(const std::filesystem::path& file) {
    // Binary mode keeps a "\r" that stands before the final "\n"; Use strips just the "\n", so
    // Parse then refuses the last name for its line break.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "file", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    Use(text.str(), file.string());
}

void BotNames::Use(std::string_view text, const std::string& file) {
    // The file ends with one line break, which is not part of the last name.
    if (text.ends_with('\n')) text.remove_suffix(1);
    std::vector<std::string> names = Parse(text, file);
    // The old names are destroyed here, so references returned earlier by GetName must not be used
    // afterwards.
    Current() = Installed{std::string(text), std::move(names)};
}

std::vector<std::string> BotNames::Parse(std::string_view text, const std::string& file) {
    std::vector<std::string> names;
    names.reserve(kNameCount);
    // An empty file holds no names, not one empty name.
    for (size_t start = 0; !text.empty();) {
        // Without a further comma, comma - start is a huge count, which substr cuts to the rest of
        // the text. A trailing comma yields an empty last name: "a,b," splits into "a", "b" and
        // "".
        size_t comma = text.find(',', start);
        names.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (names.size() != static_cast<size_t>(kNameCount)) {
        throw AssetError(file, "list",
                         "holds " + std::to_string(names.size()) +
                             (names.size() == 1 ? " name" : " names") + ", expected " +
                             std::to_string(kNameCount));
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) throw AssetError(file, "entry " + std::to_string(i), "is empty");
        // Two searches for one character each: find_first_of tries the set at every character.
        if (names[i].find('\n') != std::string::npos || names[i].find('\r') != std::string::npos) {
            throw AssetError(file, "entry " + std::to_string(i), "contains a line break");
        }
    }
    // The count check above guarantees that entries 0 and 100 exist; Expect itself does no range
    // check.
    Expect(names, 0, "Player", file);
    Expect(names, 100, "Skull Crusher", file);
    return names;
}

const std::string& BotNames::GetName(int index) {
    const std::vector<std::string>& names = Current().names;
    if (names.empty()) throw std::out_of_range("BotNames: no list loaded");
    if (index < 0 || index >= static_cast<int>(names.size())) {
        throw std::out_of_range("BotNames: no entry " + std::to_string(index));
    }
    return names[static_cast<size_t>(index)];
}

const std::string& BotNames::GetRandomName() {
    return GetName(engine::Engine::Get().GetRandom().Range(0, kNameCount));
}
