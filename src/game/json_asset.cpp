/*
 * Turns JSON text into checked values, so that a caller gets either a usable value or an
 * AssetError naming the file and the entry at fault. The text must hold an object at the top.
 * Every typed read first looks its key up through one shared step, which keeps a missing key apart
 * from a value of the wrong type or range.
 */
#include "game/json_asset.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "util/asset_error.h"

namespace {

// Stream formatting keeps the limits short in messages: 10.0f reads "10" and 0.5f reads "0.5",
// without trailing zeros.
std::string FormatNumber(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

std::string JsonAsset::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "(file)", "cannot be read");
    // Large reads go straight from the file into the text, not a character at a time.
    std::string text;
    char chunk[16384];
    // The last block is usually short, which makes read fail although bytes arrived; the gcount
    // test keeps them. A file of 20000 bytes gives 16384, then 3616 from a failed read, then 0,
    // which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    return text;
}

JsonAsset::JsonAsset(std::string_view text, std::string file) : file_(std::move(file)) {
    // The false turns parser exceptions off. Bad text yields a discarded value instead, which is
    // reported as an AssetError like every other failure.
    root_ = nlohmann::json::parse(text, nullptr, false);
    if (root_.is_discarded()) throw AssetError(file_, "(file)", "not valid JSON");
    if (!root_.is_object()) throw AssetError(file_, "(file)", "expected an object");
}

// The result refers into `parent` and lives only as long as it does. `entry` is the path of
// `parent`, empty for the top level.
const nlohmann::json& JsonAsset::Member(const nlohmann::json& parent, const char* key,
                                        const std::string& entry) const {
    auto it = parent.find(key);
    if (it == parent.end()) {
        throw AssetError(file_, entry.empty() ? "(file)" : entry,
                         std::string("missing \"") + key + "\"");
    }
    return *it;
}

// Entry "ball" with key "size" gives "ball.size"; at the top level the key stands alone.
std::string JsonAsset::Path(const std::string& entry, const char* key) {
    return entry.empty() ? std::string(key) : entry + "." + key;
}

const nlohmann::json& JsonAsset::Object(const nlohmann::json& parent, const char* key,
                                        const std::string& entry) const {
    const nlohmann::json& value = Member(parent, key, entry);
    if (!value.is_object()) throw AssetError(file_, Path(entry, key), "expected an object");
    return value;
}

float JsonAsset::Number(const nlohmann::json& parent, const char* key, const std::string& entry,
                        float min, float max) const {
    const nlohmann::json& value = Member(parent, key, entry);
    if (!value.is_number()) throw AssetError(file_, Path(entry, key), "expected a number");
    float number = value.get<float>();
    // Both limits are allowed values. NaN compares false with either limit, so the finite test has
    // to catch it.
    if (!std::isfinite(number) || number < min || number > max) {
        throw AssetError(
            file_, Path(entry, key),
            "expected a number from " + FormatNumber(min) + " to " + FormatNumber(max));
    }
    return number;
}

engine::Vec2 JsonAsset::Vector(const nlohmann::json& parent, const char* key,
                               const std::string& entry, float min, float max) const {
    const nlohmann::json& value = Member(parent, key, entry);
    // The size is tested before the elements are touched, because indexing a constant array past
    // its end is undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw AssetError(file_, Path(entry, key), "expected a list of two numbers [x, y]");
    }
    engine::Vec2 v{value[0].get<float>(), value[1].get<float>()};
    for (float c : {v.x, v.y}) {
        if (!std::isfinite(c) || c < min || c > max) {
            throw AssetError(
                file_, Path(entry, key),
                "expected numbers from " + FormatNumber(min) + " to " + FormatNumber(max));
        }
    }
    return v;
}

// Catches misspelt keys, which would otherwise go unnoticed. It stops at the first unknown one and
// looks at this level only, so nested objects need their own call. Known keys that are absent pass
// here.
void JsonAsset::OnlyKnown(const nlohmann::json& object, const std::string& entry,
                          std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view name : known)
            found = found || key == name;
        if (!found) throw AssetError(file_, Path(entry, key.c_str()), "unknown entry");
    }
}
