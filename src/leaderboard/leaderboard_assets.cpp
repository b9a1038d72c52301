#include "leaderboard/leaderboard_assets.h"

#include <memory>

#include "game/json_asset.h"

namespace {

std::unique_ptr<LeaderboardAssets>& Current() {
    static std::unique_ptr<LeaderboardAssets> current;
    return current;
}

}  // namespace

const LeaderboardAssets& LeaderboardAssets::Get() {
    std::unique_ptr<LeaderboardAssets>& current = Current();
    if (!current) {
        current = std::make_unique<LeaderboardAssets>();
        current->flags = FlagPool::MakeDefault();
    }
    return *current;
}

void LeaderboardAssets::Load(const std::filesystem::path& assetsDir) {
    auto loaded = std::make_unique<LeaderboardAssets>();
    const std::filesystem::path file = assetsDir / "leaderboard.json";
    {
        // Both readers share one parse; the text and the parsed tree go before the pseudonyms.
        const JsonAsset asset(JsonAsset::ReadText(file), file.string());
        loaded->rank = LeaderboardRankData::Read(asset);
        loaded->settings = LeaderboardSettings::Read(asset);
    }
    loaded->pseudonyms = PseudoPool::Load(assetsDir / "pseudonyms.txt");
    loaded->flags = FlagPool::MakeDefault();
    // Scenes built earlier point into the data they were built from.
    static std::vector<std::unique_ptr<LeaderboardAssets>> retired;
    if (Current()) retired.push_back(std::move(Current()));
    Current() = std::move(loaded);
}
