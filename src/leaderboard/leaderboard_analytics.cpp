/*
 * Gathers the level, the game count and the ranks into one property set and passes it to the
 * tracking facade under the given event name. The preferences are read afresh on each call, and a
 * missing number is sent as 0.
 */
#include "leaderboard/leaderboard_analytics.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "leaderboard/leaderboard_rank_logic.h"
#include "services/brimble.h"
#include "services/brimble_event_parameters.h"

void LeaderboardAnalytics::Send(const std::string& eventName) const {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    analytics::Dictionary properties;
    // The level label the facade was last given is the round controller's stored level.
    properties.Set("level_number", std::to_string(prefs.GetInt("LevelLD", 0)));
    properties.Set("game_count",
                   std::to_string(prefs.GetInt(BrimbleEventParameters::kGameCountKey, 0)));
    // The ranks come from the rank logic shared with the layout, so it must be initialised before
    // a showing's first event.
    properties.Set("previous_rank", _rankLogic.PreviousRank);
    properties.Set("new_rank", _rankLogic.NewRank);
    Brimble::TrackCustomEvent(eventName, std::move(properties), "custom", std::nullopt,
                              std::nullopt);
}
