/*
 * Turns the skin catalogue's JSON into finished records, stopping with an exception at the first
 * fault, so a caller gets either the whole list or nothing. ParseBallParameters checks the outer
 * list and passes each entry with its path to one SkinReader, which validates the fields, has
 * skin_art make the sprites and gathers the ball's look in a BallSkinLook. That look is then
 * wrapped in the template stored in the record. Checks across entries, for repeated identifiers
 * and the default skin, stay with the outer function because the reader sees one entry at a time.
 */
#include "game/ball_parameters_loader.h"

#include <cctype>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/render/sprite_library.h"
#include "game/ball_parameters.h"
#include "game/ball_skin_template.h"
#include "game/json_asset.h"
#include "game/skin_art.h"
#include "ui/color_utils.h"
#include "util/asset_error.h"

namespace {

using nlohmann::json;

/// The fourteen colours of a record, by member name.
struct ColorField {
    const char* name;
    engine::Color BallParameters::*field;
};

// Drives both the reading of colours and the test for unknown ones; a colour added here becomes
// required in each skin entry, with no other change to Read.
constexpr ColorField kColorFields[] = {
    {"ropeColor", &BallParameters::ropeColor},
    {"ropeFireColor", &BallParameters::ropeFireColor},
    {"hoopColorEffect", &BallParameters::hoopColorEffect},
    {"outerWallColor", &BallParameters::outerWallColor},
    {"innerWallColor", &BallParameters::innerWallColor},
    {"innerGlowColor", &BallParameters::innerGlowColor},
    {"trailNormalColor", &BallParameters::trailNormalColor},
    {"trailBounceColor", &BallParameters::trailBounceColor},
    {"bounceTextColor", &BallParameters::bounceTextColor},
    {"bounceTextShadowColor", &BallParameters::bounceTextShadowColor},
    {"perfectTextColor", &BallParameters::perfectTextColor},
    {"perfectTextShadowColor", &BallParameters::perfectTextShadowColor},
    {"anchorColor", &BallParameters::anchorColor},
    {"anchorFireColor", &BallParameters::anchorFireColor},
};

/// Reads one skin entry; every failure names the file and the entry's path.
class SkinReader {
public:
    SkinReader(const JsonAsset& asset, std::string file) : asset_(asset), file_(std::move(file)) {}

    std::unique_ptr<BallParameters> Read(const json& entry, const std::string& path) const {
        if (!entry.is_object()) Fail(path, "must be an object");
        // Runs before any value is read, so a misspelt optional member is reported rather than
        // silently replaced by its default.
        asset_.OnlyKnown(entry, path,
                         {"id", "trailAnchorOffset", "anchorScale", "lockWallSpriteRotation",
                          "ball", "hoop", "decorations", "sideDecorations", "addOn", "colors"});
        auto skin = std::make_unique<BallParameters>();
        skin->id = Text(entry, "id", path);
        if (skin->id.empty()) Fail(path + ".id", "must not be empty");
        skin->trailAnchorOffset = asset_.Number(entry, "trailAnchorOffset", path, 0.0f, 1.0f);
        skin->anchorScale = asset_.Number(entry, "anchorScale", path, 0.05f, 2.0f);
        skin->lockWallSpriteRotation = Flag(entry, "lockWallSpriteRotation", path, false);

        const json& colors = asset_.Object(entry, "colors", path);
        std::string colorsPath = path + ".colors";
        for (const ColorField& color : kColorFields) {
            // unique_ptr has no ->* operator, hence get(). A missing or malformed colour ends the
            // read here.
            skin.get()->*color.field = Colour(colors, color.name, colorsPath);
        }
        // Every colour is required, so only a larger object holds an unknown member.
        if (colors.size() != std::size(kColorFields)) {
            // Finds the name outside the table so that the error can quote it: with 15 members, 14
            // have matched above and the remaining one is reported.
            for (const auto& [key, value] : colors.items()) {
                bool known = false;
                for (const ColorField& color : kColorFields)
                    known = known || key == color.name;
                if (!known) Fail(colorsPath + "." + key, "is not a skin colour");
            }
        }

        engine::Color hoop = Colour(entry, "hoop", path);
        skin->hoopBackSprite = skin_art::Tinted("ring_back", hoop);
        skin->hoopFrontSprite = skin_art::Tinted("ring_front", hoop);
        skin->anchorSprite = engine::SpriteLibrary::Default().Get("knob");
        skin->anchorFireSprite = FireKnob();
        skin->wallSprites = Decorations(entry, "decorations", path);
        skin->wallSpritesSide = Decorations(entry, "sideDecorations", path);
        // Either list may be absent or empty on its own, so this rule can be tested only after
        // both are read.
        if (skin->wallSprites.empty() && skin->wallSpritesSide.empty()) {
            Fail(path, "needs at least one decoration or side decoration");
        }

        auto look = std::make_shared<BallSkinLook>();
        ReadBall(entry, path, *look);
        look->addOn = AddOn(entry, path);
        if (look->addOn == BallSkinLook::AddOn::Score) {
            // The text colour is optional for the ball itself, so its need is tested here, once
            // the add-on is known. ReadBall has already read this same object.
            const json& ball = entry.at("ball");
            if (!ball.contains("text")) Fail(path + ".ball.text", "is needed by the score add-on");
        }
        // Must come before the move below, which leaves `look` empty.
        skin->uiImage = look->normal;
        skin->prefab = MakeBallSkinTemplate(std::move(look));
        return skin;
    }

private:
    // Being noreturn lets AddOn end in a call to it without a return value.
    [[noreturn]] void Fail(const std::string& entry, const std::string& reason) const {
        throw AssetError(file_, entry, reason);
    }

    // An empty path stands for the document's root and adds no leading dot, while "skins[0]" with
    // "id" gives "skins[0].id".
    static std::string Join(const std::string& path, const char* key) {
        return path.empty() ? key : path + "." + key;
    }

    // Returns a reference into the parsed document, not a copy, so it is valid while that document
    // lives unchanged.
    const std::string& Text(const json& parent, const char* key, const std::string& path) const {
        auto it = parent.find(key);
        if (it == parent.end()) Fail(Join(path, key), "is missing");
        if (!it->is_string()) Fail(Join(path, key), "must be a text");
        return it->get_ref<const std::string&>();
    }

    // A missing member gives the fallback, but one of the wrong type, such as 1 or "true", is an
    // error and is not converted.
    bool Flag(const json& parent, const char* key, const std::string& path, bool fallback) const {
        auto it = parent.find(key);
        if (it == parent.end()) return fallback;
        if (!it->is_boolean()) Fail(Join(path, key), "must be true or false");
        return it->get<bool>();
    }

    /// "#RRGGBB" or "#RRGGBBAA".
    engine::Color Colour(const json& parent, const char* key, const std::string& path) const {
        const std::string& text = Text(parent, key, path);
        bool hex = text.size() > 1 && text[0] == '#';
        // Starts past the '#' and stops at the first bad digit: "#12G456" ends at index 3. The
        // cast is needed because isxdigit is undefined for negative char values.
        for (size_t i = 1; hex && i < text.size(); ++i)
            hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (!hex || (text.size() != 7 && text.size() != 9)) {
            Fail(Join(path, key),
                 "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + text + "\"");
        }
        return ColorUtils::HexToColor(text);
    }

    std::vector<BallParameters::SpritePtr> Decorations(const json& entry, const char* key,
                                                       const std::string& path) const {
        std::vector<BallParameters::SpritePtr> sprites;
        auto it = entry.find(key);
        if (it == entry.end()) return sprites;
        std::string listPath = Join(path, key);
        if (!it->is_array()) Fail(listPath, "must be a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& decoration = (*it)[i];
            std::string itemPath = listPath + "[" + std::to_string(i) + "]";
            if (!decoration.is_object()) Fail(itemPath, "must be an object");
            asset_.OnlyKnown(decoration, itemPath, {"shape", "color", "scale"});
            const std::string& shape = Text(decoration, "shape", itemPath);
            // Checked before the sprite is requested, so the error can name the exact place, for
            // example skins[2].decorations[0].shape.
            if (!engine::SpriteLibrary::IsKnown(shape)) {
                Fail(itemPath + ".shape", "\"" + shape + "\" is not a shape of the sprite library");
            }
            engine::Color color = Colour(decoration, "color", itemPath);
            float scale = decoration.contains("scale")
                              ? asset_.Number(decoration, "scale", itemPath, 0.1f, 10.0f)
                              : 1.0f;
            sprites.push_back(skin_art::Tinted(shape, color, scale));
        }
        return sprites;
    }

    void ReadBall(const json& entry, const std::string& path, BallSkinLook& look) const {
        const json& ball = asset_.Object(entry, "ball", path);
        std::string ballPath = path + ".ball";
        asset_.OnlyKnown(ball, ballPath, {"pattern", "main", "accent", "face", "text"});
        const std::string& patternName = Text(ball, "pattern", ballPath);
        std::optional<skin_art::BallPattern> pattern = skin_art::PatternFromName(patternName);
        if (!pattern) {
            std::string known;
            for (const std::string& name : skin_art::PatternNames())
                known += (known.empty() ? "" : ", ") + name;
            Fail(ballPath + ".pattern", "\"" + patternName + "\" is not one of " + known);
        }
        engine::Color main = Colour(ball, "main", ballPath);
        engine::Color accent = Colour(ball, "accent", ballPath);
        look.normal = skin_art::Ball(*pattern, main, accent);
        // The burning look takes just the pattern; the skin's main and accent colours play no part
        // in it.
        look.burning = skin_art::BurningBall(*pattern);
        // Sets both overlays or neither, matching BuildSkin, which adds them only as a pair.
        if (Flag(ball, "face", ballPath, false)) {
            look.idleOverlay = skin_art::Eyes(false);
            look.flyingOverlay = skin_art::Eyes(true);
        }
        if (ball.contains("text")) look.scoreColor = Colour(ball, "text", ballPath);
    }

    // No member means no add-on, but a name outside the three, an empty one included, is an error.
    BallSkinLook::AddOn AddOn(const json& entry, const std::string& path) const {
        if (!entry.contains("addOn")) return BallSkinLook::AddOn::None;
        const std::string& name = Text(entry, "addOn", path);
        if (name == "flies") return BallSkinLook::AddOn::Flies;
        if (name == "score") return BallSkinLook::AddOn::Score;
        if (name == "inventory") return BallSkinLook::AddOn::Inventory;
        Fail(path + ".addOn", "\"" + name + "\" is not one of flies, score, inventory");
    }

    /// One burning knob for every skin: the fire colour tints it.
    static BallParameters::SpritePtr FireKnob() {
        // Painted on the first call and shared from then on, so a catalogue of ten skins paints
        // the knob once.
        static const BallParameters::SpritePtr knob = skin_art::FireKnob();
        return knob;
    }

    const JsonAsset& asset_;
    std::string file_;
};

}  // namespace

std::vector<std::unique_ptr<BallParameters>> LoadBallParameters(
    const std::filesystem::path& skinsJson) {
    return ParseBallParameters(JsonAsset::ReadText(skinsJson), skinsJson.string());
}

std::vector<std::unique_ptr<BallParameters>> ParseBallParameters(std::string_view text,
                                                                 const std::string& file) {
    // Declared before the reader, which keeps a reference to it, and alive until the last entry is
    // read. The records hold their own copy of the identifier and do not point into the document.
    JsonAsset asset(text, file);
    const json& root = asset.Root();
    asset.OnlyKnown(root, "", {"skins"});
    auto list = root.find("skins");
    if (list == root.end()) throw AssetError(file, "skins", "is missing");
    if (!list->is_array() || list->empty()) {
        throw AssetError(file, "skins", "must be a list of at least one skin");
    }
    SkinReader reader(asset, file);
    std::vector<std::unique_ptr<BallParameters>> skins;
    std::set<std::string, std::less<>> ids;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string path = "skins[" + std::to_string(i) + "]";
        std::unique_ptr<BallParameters> skin = reader.Read((*list)[i], path);
        // insert gives false in `second` when the identifier is already present, so the error
        // names the later entry: equal ids at 0 and 3 are reported at skins[3].id.
        if (!ids.insert(skin->id).second) {
            throw AssetError(file, path + ".id", "\"" + skin->id + "\" is used twice");
        }
        skins.push_back(std::move(skin));
    }
    // The default skin is the one IsUnlocked accepts with no stored flag, so without it a fresh
    // set of preferences would have no unlocked skin.
    if (!ids.contains("default")) {
        throw AssetError(file, "skins", "has no skin with the id \"default\"");
    }
    return skins;
}
