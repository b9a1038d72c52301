/*
 * Loads the rank rules from JSON and answers lookups by score or rank. Load reads the text, Parse
 * wraps it in a JsonAsset, and Read walks the "rank" object with a RankDataReader, which checks
 * each value before converting it. The first bad value throws an AssetError naming the file and
 * the entry, so callers never receive half-filled data. Colour and medal bands keep their file
 * order, which decides which band wins when several hold the same rank.
 */
#include "leaderboard/leaderboard_rank_data.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/render/sprite_library.h"
#include "game/json_asset.h"
#include "leaderboard/leaderboard_const.h"
#include "util/asset_error.h"

namespace {

/// Reads the pieces of the rank data with the file name for its errors.
class RankDataReader {
public:
    explicit RankDataReader(std::string file) : file_(std::move(file)) {}

    // The range is tested on the long long before narrowing, so 3000000000 is refused instead of
    // turning into some other int. A number written as 5.0 is refused too, since JSON parsing
    // makes it a float.
    int Integer(const nlohmann::json& value, const std::string& entry, int min, int max) const {
        if (!value.is_number_integer()) throw AssetError(file_, entry, "expected an integer");
        const long long number = value.get<long long>();
        if (number < min || number > max) {
            throw AssetError(
                file_, entry,
                "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
        }
        return static_cast<int>(number);
    }

    // Equal ends are allowed, so [5, 5] passes and [5, 3] throws. The order matters beyond
    // neatness: LeaderboardRankLogic hands rankClampRange to std::clamp, which is undefined when
    // the lower bound is above the upper one.
    RankRange Range(const nlohmann::json& value, const std::string& entry) const {
        if (!value.is_array() || value.size() != 2) {
            throw AssetError(file_, entry, "expected a pair of ranks [x, y]");
        }
        RankRange range{Integer(value[0], entry + "[0]", 0, LeaderboardConst::lastRank),
                        Integer(value[1], entry + "[1]", 0, LeaderboardConst::lastRank)};
        if (range.x > range.y) throw AssetError(file_, entry, "x must not be above y");
        return range;
    }

    // Each level adds its index to the entry, so a bad first number in the second pair of the
    // first colour band is reported as rank.colorData[0].rankRanges[1][0].
    std::vector<RankRange> Ranges(const nlohmann::json& value, const std::string& entry) const {
        if (!value.is_array() || value.empty()) {
            throw AssetError(file_, entry, "expected a non-empty list of rank pairs");
        }
        std::vector<RankRange> ranges;
        for (size_t i = 0; i < value.size(); ++i) {
            ranges.push_back(Range(value[i], entry + "[" + std::to_string(i) + "]"));
        }
        return ranges;
    }

    engine::Color Colour(const nlohmann::json& value, const std::string& entry) const {
        if (!value.is_array() || value.size() != 4) {
            throw AssetError(file_, entry, "expected four numbers [r, g, b, a] from 0 to 1");
        }
        float c[4];
        for (int i = 0; i < 4; ++i) {
            // Checked before get, which on a string would throw the JSON library's own exception,
            // without the file and entry.
            if (!value[i].is_number()) throw AssetError(file_, entry, "expected numbers");
            c[i] = value[i].get<float>();
            if (!std::isfinite(c[i]) || c[i] < 0.0f || c[i] > 1.0f) {
                throw AssetError(file_, entry, "expected numbers from 0 to 1");
            }
        }
        return {c[0], c[1], c[2], c[3]};
    }

    // Uses find because operator[] on a const object is undefined for a missing key. `entry` names
    // the parent, not the key. The result refers into the parsed document, so it must not outlive
    // the asset.
    const nlohmann::json& Member(const nlohmann::json& parent, const char* key,
                                 const std::string& entry) const {
        auto it = parent.find(key);
        if (it == parent.end())
            throw AssetError(file_, entry, std::string("missing \"") + key + "\"");
        return *it;
    }

    // Builds the curve from at least one key, with scores strictly increasing; a single key is
    // accepted.
    RankCurve Curve(const nlohmann::json& value, const std::string& entry) const {
        if (!value.is_array() || value.empty()) {
            throw AssetError(file_, entry, "expected a non-empty list of keys [score, ranks]");
        }
        std::vector<RankCurve::Key> keys;
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string keyEntry = entry + "[" + std::to_string(i) + "]";
            const nlohmann::json& key = value[i];
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
                throw AssetError(file_, keyEntry, "expected a key [score, ranks]");
            }
            // Scores are 32-bit integers and a rank count is turned back into one.
            const double score = key[0].get<double>();
            const double ranks = key[1].get<double>();
            // Written as a negated range test so that NaN, for which both comparisons are false,
            // is refused as well.
            if (!(score >= 0.0 && score <= std::numeric_limits<int32_t>::max())) {
                throw AssetError(file_, keyEntry + "[0]",
                                 "expected a score from 0 to " +
                                     std::to_string(std::numeric_limits<int32_t>::max()));
            }
            if (!(ranks >= 0.0 && ranks <= LeaderboardConst::lastRank)) {
                throw AssetError(file_, keyEntry + "[1]",
                                 "expected a number of ranks from 0 to " +
                                     std::to_string(LeaderboardConst::lastRank));
            }
            RankCurve::Key k{static_cast<float>(score), static_cast<float>(ranks)};
            // Compares the scores after narrowing to float, as the curve stores them. 16777216 and
            // 16777217 become the same float, so that pair is refused although the written numbers
            // increase.
            if (!keys.empty() && k.time <= keys.back().time) {
                throw AssetError(file_, keyEntry, "scores must increase from key to key");
            }
            keys.push_back(k);
        }
        return RankCurve(std::move(keys));
    }

private:
    std::string file_;
};

}  // namespace

// The result is a number of ranks to move, not a position on the board; LeaderboardRankLogic uses
// it as its step. A curve value of 12.5 gives 12, and 13.5 gives 14.
int LeaderboardRankData::GetRankForScore(int score) const {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(rankCurve.Evaluate(static_cast<float>(score))));
}

LeaderboardBackgroundColors LeaderboardRankData::GetBackgroundColorsByRank(int rank,
                                                                           bool player) const {
    // The search stops at the first match, so a narrow band must come before a wide one that
    // overlaps it: with [1, 3] listed ahead of [1, 100], rank 2 takes the colours of [1, 3].
    for (const LeaderboardRankColorData& band : colorData) {
        if (!band.IsRankInRange(rank)) continue;
        if (player) return {band.playerBackgroundColor, band.playerRankBackgroundColor};
        return {band.backgroundColor, band.rankBackgroundColor};
    }
    return {};
}

// Overlapping bands resolve by list order, as with the colours. A null result makes
// LeaderboardPlayerSlot show the rank text instead of a medal.
std::shared_ptr<const engine::Sprite> LeaderboardRankData::GetMedalByRank(int rank) const {
    for (const LeaderboardMedalData& medal : medalData) {
        if (medal.IsInRange(rank)) return medal.MedalSprite();
    }
    return nullptr;
}

LeaderboardRankData LeaderboardRankData::Load(const std::filesystem::path& file) {
    return Parse(JsonAsset::ReadText(file), file.string());
}

LeaderboardRankData LeaderboardRankData::Parse(std::string_view text, const std::string& file) {
    return Read(JsonAsset(text, file));
}

// Fills the data in one pass and returns it only after the last medal has been checked.
LeaderboardRankData LeaderboardRankData::Read(const JsonAsset& asset) {
    const std::string& file = asset.File();
    RankDataReader read(file);
    const nlohmann::json& rank = asset.Object(asset.Root(), "rank", "");
    // The names listed here match the keys read below, so a new key belongs in both places.
    asset.OnlyKnown(rank, "rank",
                    {"playerStartRank", "rankCurve", "allowRankClamp", "rankClampRange",
                     "colorData", "medalData"});

    LeaderboardRankData data;
    data.playerStartRank = read.Integer(read.Member(rank, "playerStartRank", "rank"),
                                        "rank.playerStartRank", 0, LeaderboardConst::lastRank);
    data.rankCurve = read.Curve(read.Member(rank, "rankCurve", "rank"), "rank.rankCurve");
    const nlohmann::json& clamp = read.Member(rank, "allowRankClamp", "rank");
    if (!clamp.is_boolean())
        throw AssetError(file, "rank.allowRankClamp", "expected true or false");
    data.allowRankClamp = clamp.get<bool>();
    // Required and checked even when allowRankClamp is false.
    data.rankClampRange =
        read.Range(read.Member(rank, "rankClampRange", "rank"), "rank.rankClampRange");

    const nlohmann::json& colours = read.Member(rank, "colorData", "rank");
    // The list must be present but may be empty; every rank then gets the default colours.
    if (!colours.is_array()) throw AssetError(file, "rank.colorData", "expected a list");
    for (size_t i = 0; i < colours.size(); ++i) {
        const std::string entry = "rank.colorData[" + std::to_string(i) + "]";
        const nlohmann::json& band = colours[i];
        if (!band.is_object()) throw AssetError(file, entry, "expected an object");
        // All four colours are mandatory for each band, because Member throws on a missing one.
        asset.OnlyKnown(band, entry,
                        {"rankRanges", "backgroundColor", "rankBackgroundColor",
                         "playerBackgroundColor", "playerRankBackgroundColor"});
        LeaderboardRankColorData colour;
        colour.rankRanges =
            read.Ranges(read.Member(band, "rankRanges", entry), entry + ".rankRanges");
        colour.backgroundColor =
            read.Colour(read.Member(band, "backgroundColor", entry), entry + ".backgroundColor");
        colour.rankBackgroundColor = read.Colour(read.Member(band, "rankBackgroundColor", entry),
                                                 entry + ".rankBackgroundColor");
        colour.playerBackgroundColor = read.Colour(
            read.Member(band, "playerBackgroundColor", entry), entry + ".playerBackgroundColor");
        colour.playerRankBackgroundColor =
            read.Colour(read.Member(band, "playerRankBackgroundColor", entry),
                        entry + ".playerRankBackgroundColor");
        data.colorData.push_back(std::move(colour));
    }

    const nlohmann::json& medals = read.Member(rank, "medalData", "rank");
    if (!medals.is_array()) throw AssetError(file, "rank.medalData", "expected a list");
    for (size_t i = 0; i < medals.size(); ++i) {
        const std::string entry = "rank.medalData[" + std::to_string(i) + "]";
        const nlohmann::json& medal = medals[i];
        if (!medal.is_object()) throw AssetError(file, entry, "expected an object");
        asset.OnlyKnown(medal, entry, {"ranges", "sprite"});
        LeaderboardMedalData medalData;
        medalData._ranges = read.Ranges(read.Member(medal, "ranges", entry), entry + ".ranges");
        const nlohmann::json& sprite = read.Member(medal, "sprite", entry);
        // The type test comes first, so get only runs on a string. Asking IsKnown before Get turns
        // a misspelt name into an error that points at this medal's entry.
        if (!sprite.is_string() || !engine::SpriteLibrary::IsKnown(sprite.get<std::string>())) {
            throw AssetError(file, entry + ".sprite", "expected the name of a known picture");
        }
        medalData._medalSprite = engine::SpriteLibrary::Default().Get(sprite.get<std::string>());
        data.medalData.push_back(std::move(medalData));
    }
    return data;
}
