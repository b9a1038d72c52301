/*
 * Turns the JSON skin catalogue into Skin records, each with three round pictures made from its
 * colour. Load reads the whole file and hands the text to Parse, which checks entries in order and
 * throws AssetError at the first fault, so a caller gets a complete catalogue or none. The
 * pictures are only described here: Disc stores the colours, and PaintDisc computes the pixels
 * later.
 */
#include "meta/skin_parameter.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "util/asset_error.h"

namespace {

using Json = nlohmann::json;

constexpr int kPictureSize = 64;

// Accepts exactly "#RRGGBB" with digits of either case and leaves color untouched on failure.
// "#FF8000" gives the channels 255, 128 and 0, hence about (1.0, 0.502, 0.0) with alpha 1.
bool ParseHexColor(const std::string& text, engine::Color& color) {
    if (text.size() != 7 || text[0] != '#') return false;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        // Pair i starts at character 1 + 2 * i, past the '#': characters 1-2, 3-4 and 5-6.
        for (char c : text.substr(1 + 2 * i, 2)) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        channels[i] = value;
    }
    color = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, 1.0f};
    return true;
}

// A disc of fill with a ring of rim around it, edges smoothed over one pixel.
std::vector<uint8_t> PaintDisc(engine::Color fill, engine::Color rim, float rimWidth) {
    // Four bytes a pixel, row by row: red, green, blue, alpha.
    std::vector<uint8_t> rgba(kPictureSize * kPictureSize * 4);
    const float radius = kPictureSize / 2.0f;
    // Clamps before converting, because coverage runs from below 0 outside the disc to about 31
    // near its centre. The added 0.5 rounds to the nearest byte.
    auto byte = [](float v) {
        return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f);
    };
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            // Distances are measured from the pixel's centre, hence the half, which keeps the disc
            // symmetric in the picture.
            float dx = x + 0.5f - radius;
            float dy = y + 0.5f - radius;
            float distance = std::sqrt(dx * dx + dy * dy);
            // Becomes the alpha: 1 or more is opaque, 0 or less is clear. Pixel (0, 32) lies about
            // 31.504 from the centre, so its coverage is about 0.496 and its alpha byte 126.
            float coverage = radius - distance;
            // With a rim of 4 the ring begins at distance 28. With a rim of 0 it would begin at
            // 32, where alpha is already 0, so no ring shows.
            engine::Color c = distance > radius - rimWidth ? rim : fill;
            uint8_t* pixel = &rgba[(y * kPictureSize + x) * 4];
            pixel[0] = byte(c.r);
            pixel[1] = byte(c.g);
            pixel[2] = byte(c.b);
            pixel[3] = byte(c.a * coverage);
        }
    }
    return rgba;
}

/// Painted when first shown.
std::shared_ptr<const engine::Sprite> Disc(const std::string& name, engine::Color fill,
                                           engine::Color rim, float rimWidth) {
    // The lambda captures by value because it runs after this function's parameters are gone.
    return engine::Sprite::MakeDeferred(name, kPictureSize, kPictureSize,
                                        [=] { return PaintDisc(fill, rim, rimWidth); });
}

}  // namespace

SkinParameter::Skin::Skin(bool defaultSkin_, bool unlocked_, std::string id_,
                          std::shared_ptr<const engine::Sprite> sprite_,
                          std::shared_ptr<const engine::Sprite> icon_,
                          std::shared_ptr<const engine::Sprite> lockedIcon_)
    : defaultSkin(defaultSkin_),
      unlocked(unlocked_),
      id(std::move(id_)),
      sprite(std::move(sprite_)),
      icon(std::move(icon_)),
      lockedIcon(std::move(lockedIcon_)) {}

SkinParameter SkinParameter::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "(file)", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

SkinParameter SkinParameter::Parse(std::string_view text, const std::string& file) {
    // With exceptions turned off, bad syntax comes back as a discarded value, which is reported as
    // an AssetError like the other faults.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) throw AssetError(file, "(file)", "not valid JSON");
    if (!root.is_object()) throw AssetError(file, "(file)", "expected an object");
    // Unknown keys are refused, so a misspelt name is reported instead of being ignored.
    for (const auto& [key, value] : root.items()) {
        if (key != "skins") throw AssetError(file, key, "unknown entry");
    }
    auto list = root.find("skins");
    if (list == root.end()) throw AssetError(file, "(file)", "missing \"skins\"");
    // Every lookup needs a default to fall back on: the first skin when none is marked.
    if (!list->is_array() || list->empty()) {
        throw AssetError(file, "skins", "expected a list of at least one skin");
    }

    SkinParameter catalogue;
    std::set<std::string> ids;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        std::string entry = "skins[" + std::to_string(i) + "]";
        if (!item.is_object()) throw AssetError(file, entry, "expected an object");
        for (const auto& [key, value] : item.items()) {
            if (key != "id" && key != "defaultSkin" && key != "unlocked" && key != "color") {
                throw AssetError(file, entry + "." + key, "unknown entry");
            }
        }
        auto id = item.find("id");
        if (id == item.end()) throw AssetError(file, entry, "missing \"id\"");
        // The type test must come first: get<std::string> throws the JSON library's own exception
        // on another type.
        if (!id->is_string() || id->get<std::string>().empty()) {
            throw AssetError(file, entry + ".id", "expected non-empty text");
        }
        Skin skin;
        skin.id = id->get<std::string>();
        // From here on errors name the skin as well, for example "skins[2] (red).color".
        entry += " (" + skin.id + ")";
        // insert reports false in second when the id was already there; ids must be unique because
        // lookups go by id.
        if (!ids.insert(skin.id).second) throw AssetError(file, entry, "duplicate id");
        // Both optional flags share one check through pointers to members. An absent flag keeps
        // the false set by Skin's initialisers.
        for (auto [key, field] : {std::pair{"defaultSkin", &Skin::defaultSkin},
                                  std::pair{"unlocked", &Skin::unlocked}}) {
            auto flag = item.find(key);
            if (flag == item.end()) continue;
            if (!flag->is_boolean())
                throw AssetError(file, entry + "." + key, "expected true or false");
            skin.*field = flag->get<bool>();
        }
        auto color = item.find("color");
        if (color == item.end()) throw AssetError(file, entry, "missing \"color\"");
        engine::Color fill;
        if (!color->is_string() || !ParseHexColor(color->get<std::string>(), fill)) {
            throw AssetError(file, entry + ".color", "expected a colour \"#RRGGBB\"");
        }
        engine::Color grey(0.55f, 0.55f, 0.6f);
        // Fill and rim are the same and the rim has no width, so this is a plain disc; the two
        // icons get a ring 4 pixels wide. The locked icon is grey whatever the skin's colour.
        skin.sprite = Disc("inventory/" + skin.id, fill, fill, 0.0f);
        skin.icon = Disc("inventory/" + skin.id + "/icon", fill, engine::Color::White(), 4.0f);
        skin.lockedIcon = Disc("inventory/" + skin.id + "/locked", grey,
                               grey * engine::Color(0.7f, 0.7f, 0.7f), 4.0f);
        catalogue.skins.push_back(std::move(skin));
    }
    return catalogue;
}
