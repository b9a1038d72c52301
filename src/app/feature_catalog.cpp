/*
 * Reads the feature file into a FeatureCatalog and refuses anything it does not recognize, so a
 * misspelt key is reported instead of being ignored. Load fetches the text and Parse checks it
 * from the top level down, with ParseFlags and RequireString handling the parts. Every failure is
 * thrown as an AssetError carrying the file and the path of the entry, and the catalog is returned
 * only when the whole text has passed.
 */
#include "app/feature_catalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "util/asset_error.h"

namespace {

using Json = nlohmann::json;

// Pairs a key of the file with a pointer to the member it sets, so that one loop can fill any
// flag.
struct FlagField {
    const char* name;
    bool FeatureSettings::*field;
};

// A flag can be set from the file only when it has a row here; without one, its key is rejected as
// unknown. The text must match the key exactly, including case.
constexpr FlagField kFlags[] = {
    {"EnableAchievements", &FeatureSettings::EnableAchievements},
    {"EnableAltRVNoLock", &FeatureSettings::EnableAltRVNoLock},
    {"EnableLevelCapLength", &FeatureSettings::EnableLevelCapLength},
    {"EnableAlternateRVPlacement", &FeatureSettings::EnableAlternateRVPlacement},
    {"EnableLevelMode", &FeatureSettings::EnableLevelMode},
    {"EnableAlternateAdFrequency", &FeatureSettings::EnableAlternateAdFrequency},
    {"EnableAgressiveAdFrequency", &FeatureSettings::EnableAgressiveAdFrequency},
    {"EnableLeaderboard", &FeatureSettings::EnableLeaderboard},
    {"EnableAlternateUnlockSkinCurve", &FeatureSettings::EnableAlternateUnlockSkinCurve},
    {"EnableBiggerHoops", &FeatureSettings::EnableBiggerHoops},
    {"EnableAlternateUI", &FeatureSettings::EnableAlternateUI},
};

// Flags left out keep the value a new FeatureSettings gives them, so {"EnableLeaderboard": true}
// changes that one member and {} changes none.
FeatureSettings ParseFlags(const Json& value, const std::string& file, const std::string& entry) {
    if (!value.is_object()) throw AssetError(file, entry, "expected an object of flags");
    FeatureSettings settings;
    for (const auto& [key, flag] : value.items()) {
        const FlagField* match = nullptr;
        // The names in the table are distinct, so at most one row matches.
        for (const FlagField& candidate : kFlags) {
            if (key == candidate.name) match = &candidate;
        }
        if (!match) throw AssetError(file, entry + "." + key, "unknown flag");
        if (!flag.is_boolean()) throw AssetError(file, entry + "." + key, "expected true or false");
        settings.*(match->field) = flag.get<bool>();
    }
    return settings;
}

// Tells a missing key from one of the wrong type, so that the message fits. Empty text is
// accepted.
std::string RequireString(const Json& object, const char* key, const std::string& file,
                          const std::string& entry) {
    auto it = object.find(key);
    if (it == object.end()) throw AssetError(file, entry, std::string("missing \"") + key + "\"");
    if (!it->is_string()) throw AssetError(file, entry + "." + key, "expected text");
    return it->get<std::string>();
}

}  // namespace

FeatureCatalog FeatureCatalog::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "(file)", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// The final false makes the JSON library return a discarded value on bad syntax instead of
// throwing its own exception, so callers see an AssetError here too.
FeatureCatalog FeatureCatalog::Parse(std::string_view text, const std::string& file) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) throw AssetError(file, "(file)", "not valid JSON");
    if (!root.is_object()) throw AssetError(file, "(file)", "expected an object");
    for (const auto& [key, value] : root.items()) {
        if (key != "default" && key != "features") throw AssetError(file, key, "unknown entry");
    }

    FeatureCatalog catalog;
    // Without a "default" entry the catalog keeps the record its member initializer made, so
    // GetDefault has something to dereference in either case.
    if (auto it = root.find("default"); it != root.end()) {
        catalog.default_ = std::make_shared<FeatureSettings>(ParseFlags(*it, file, "default"));
    }
    auto features = root.find("features");
    // A file without features is valid and gives an empty list.
    if (features == root.end()) return catalog;
    if (!features->is_array()) throw AssetError(file, "features", "expected a list");

    std::set<std::string> names;
    for (size_t i = 0; i < features->size(); ++i) {
        const Json& item = (*features)[i];
        std::string entry = "features[" + std::to_string(i) + "]";
        if (!item.is_object()) throw AssetError(file, entry, "expected an object");
        Feature feature;
        feature.name = RequireString(item, "name", file, entry);
        // Later messages carry both position and name: the third item, named Rope, is reported as
        // features[2] (Rope).
        entry += " (" + feature.name + ")";
        if (!names.insert(feature.name).second) throw AssetError(file, entry, "duplicate name");
        std::string state = RequireString(item, "state", file, entry);
        if (state == "Testing") {
            feature.state = AstractFeature::State::Testing;
        } else if (state == "Validated") {
            feature.state = AstractFeature::State::Validated;
        } else {
            throw AssetError(file, entry + ".state", "expected \"Testing\" or \"Validated\"");
        }
        // The group is optional and becomes empty text when left out, but a value that is present
        // must still be text.
        feature.ABGroup =
            item.contains("ABGroup") ? RequireString(item, "ABGroup", file, entry) : "";
        auto settings = item.find("settings");
        if (settings == item.end()) throw AssetError(file, entry, "missing \"settings\"");
        // The record lives on the heap, so its address stays the same while the vector grows or
        // the catalog is moved. The scene builder depends on this, as it hands out raw pointers to
        // these records.
        feature.settings =
            std::make_shared<FeatureSettings>(ParseFlags(*settings, file, entry + ".settings"));
        // Unknown keys are looked for last, so an item with both a missing and a misspelt key
        // reports the missing one.
        for (const auto& [key, value] : item.items()) {
            if (key != "name" && key != "state" && key != "ABGroup" && key != "settings") {
                throw AssetError(file, entry + "." + key, "unknown entry");
            }
        }
        catalog.features_.push_back(std::move(feature));
    }
    return catalog;
}
