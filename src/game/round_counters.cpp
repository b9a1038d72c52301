/*
 * Translates rope cuts and hoop passes into achievement counters. Both entry points first ask
 * Counters for the manager and do nothing when it returns nullptr. Persistent and temporary
 * counters go through separate calls of the manager.
 */
#include "game/round_counters.h"

#include "data/achievement_keys.h"
#include "data/feature_settings.h"
#include "game/ball_parameters.h"
#include "game/round_events.h"
#include "meta/achievement_manager.h"

namespace round_counters {

namespace {

/// The skin whose perfect chains count apart.
constexpr const char* kPigSkin = "10";

AchievementManager* Counters() {
    if (!FeatureSettings::Current().EnableAchievements) return nullptr;
    return AchievementManager::instance.Get();
}

}  // namespace

void RopeCut() {
    if (AchievementManager* counters = Counters()) {
        counters->IncrementPersistentData(AchievementKeys::CutRope, 1);
    }
}

void Pass(const HoopPass& pass) {
    AchievementManager* counters = Counters();
    if (!counters) return;
    // A ball without a skin counts as not being the pig skin.
    bool pigSkin = pass.skin && pass.skin->id == kPigSkin;
    if (pass.isPerfect) {
        counters->IncrementPersistentData(AchievementKeys::Perfect, 1);
        if (pass.chain > counters->GetData(AchievementKeys::ChainPerfect)) {
            counters->SetPersistentData(AchievementKeys::ChainPerfect, pass.chain - 1);
        }
        if (pigSkin && pass.chain > counters->GetData(AchievementKeys::ChainPerfectPig)) {
            counters->IncrementTemporaryData(AchievementKeys::ChainPerfectPig, 1);
        }
    } else if (pigSkin) {
        // With the pig skin, a pass that is not perfect ends its chain; other skins leave this
        // counter as it is.
        counters->SetTemporaryData(AchievementKeys::ChainPerfectPig, 0);
    }
    // Independent of the branch above: a perfect pass with a bounce raises Perfect, Bounce and
    // PerfectBounce.
    if (pass.withBounce) {
        counters->IncrementPersistentData(AchievementKeys::Bounce, 1);
        if (pass.isPerfect) counters->IncrementTemporaryData(AchievementKeys::PerfectBounce, 1);
    }
    // The score is a total and replaces the old value, while points are added: a pass worth 3 that
    // brings the score to 12 sets 12 here and adds 3 below.
    counters->SetTemporaryData(AchievementKeys::CurrentGameScore, pass.score);
    counters->IncrementPersistentData(AchievementKeys::CumulatedScore, pass.points);
}

}  // namespace round_counters
