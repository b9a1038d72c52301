/*
 * Turns a designer's record into a live achievement component on a new child object. Instantiate
 * hands the scene a build callback that creates the object, lets AddKind attach the class for the
 * record's kind, and copies the shared fields. All fields are filled inside that callback, because
 * the achievement is already awake and listening by the time the scene's Instantiate returns.
 */
#include "meta/achievement_prefab.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "meta/equals_than_achievement.h"
#include "meta/example_achievement.h"
#include "meta/smaller_than_achievement.h"

namespace {

// The base and example kinds return at once, having no ball-skin fields to fill. The other three
// leave the switch with ballRope set and share the tail. A new enumerator needs a case here, since
// the tail writes through that pointer.
Achievement* AddKind(engine::GameObject& object, const AchievementPrefab& prefab) {
    using Kind = AchievementPrefab::Kind;
    BallRopeAchievement* ballRope = nullptr;
    switch (prefab.kind) {
        case Kind::Achievement:
            return object.AddComponent<Achievement>();
        case Kind::ExampleAchievement:
            return object.AddComponent<ExampleAchievement>();
        case Kind::BallRopeAchievement:
            ballRope = object.AddComponent<BallRopeAchievement>();
            break;
        case Kind::SmallerThanAchievement:
            ballRope = object.AddComponent<SmallerThanAchievement>();
            break;
        case Kind::EqualsThanAchievement:
            ballRope = object.AddComponent<EqualsThanAchievement>();
            break;
    }
    ballRope->unlockableSkin = prefab.unlockableSkin;
    ballRope->CurrentStateKey = prefab.CurrentStateKey;
    return ballRope;
}

}  // namespace

// Keep this in step with the kinds that reach the tail of AddKind.
bool AchievementPrefab::IsBallRope() const {
    return kind == Kind::BallRopeAchievement || kind == Kind::SmallerThanAchievement ||
           kind == Kind::EqualsThanAchievement;
}

const char* AchievementPrefab::KindName(Kind kind) {
    switch (kind) {
        case Kind::Achievement:
            return "Achievement";
        case Kind::BallRopeAchievement:
            return "BallRopeAchievement";
        case Kind::SmallerThanAchievement:
            return "SmallerThanAchievement";
        case Kind::EqualsThanAchievement:
            return "EqualsThanAchievement";
        case Kind::ExampleAchievement:
            return "ExampleAchievement";
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return "";
}

Achievement* AchievementPrefab::Instantiate(engine::Transform& parent) const {
    Achievement* created = nullptr;
    // The build ends before Instantiate returns: the achievement is awake and listening then.
    engine::Engine::Get().GetScene().Instantiate(
        [&](engine::Scene& scene, engine::Transform* under) {
            engine::GameObject* object = scene.CreateObject(KindName(kind), under);
            created = AddKind(*object, *this);
            created->unlockableSkinId = unlockableSkinId;
            created->description = description;
            created->rewardDescription = rewardDescription;
            created->objective = objective;
            created->hasProgression = hasProgression;
            created->keysToUse = keysToUse;
            return object;
        },
        &parent);
    return created;
}
