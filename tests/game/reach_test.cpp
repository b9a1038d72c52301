#include <gtest/gtest.h>

#include <vector>

#include "game/hoop.h"
#include "round_fixture.h"
#include "support/case_name.h"

namespace {

struct Placement {
    float anchorX;
    float hoopX;
    float drop;  // from the anchor down to the hoop
};

/// The designer's physics must let a well-timed cut from the swing reach any hoop the course
/// builder can place: for the hardest placements, some frame of the swing is a perfect pass.
class Reach : public RoundTest, public testing::WithParamInterface<Placement> {
protected:
    /// Plays a round up to the first catch, moves the anchor and the next hoop to the placement,
    /// then cuts `waitFrames` frames later; true when that pass scores a perfect.
    bool CutAfter(int waitFrames) {
        NewEngine(11);
        GameManager::restart = true;
        Load();
        CutFirstRope();
        StepFrames(60);
        if (Game().score != 2 || !TheBall().anchor) return false;
        BallAnchor& anchor = *TheBall().anchor.Get();
        engine::Vec3 at = anchor.GetTransform().GetPosition();
        const Placement& p = GetParam();
        anchor.GetTransform().SetPosition(engine::Vec3(p.anchorX, at.y, 0.0f));
        engine::GameObject* next = Elements("Hoop").back();
        next->GetTransform().SetPosition(engine::Vec3(p.hoopX, at.y - p.drop, 0.0f));
        StepFrames(waitFrames);
        Tap();
        StepFrames(120);
        return Game().score > 2 && Game().chainPerfect == 3;
    }
};

TEST_P(Reach, SomeMomentOfTheSwingScoresAPerfect) {
    bool reached = false;
    // Two full swings, every other frame.
    for (int wait = 0; wait < 240 && !reached; wait += 2)
        reached = CutAfter(wait);
    EXPECT_TRUE(reached);
}

INSTANTIATE_TEST_SUITE_P(Round, Reach,
                         testing::Values(Placement{-3.3f, 3.3f, 7.0f}, Placement{3.3f, -3.3f, 7.0f},
                                         Placement{-3.3f, 3.3f, 13.0f},
                                         Placement{0.0f, 0.0f, 13.0f}, Placement{3.3f, 3.3f, 7.0f},
                                         Placement{-1.9f, 1.9f, 10.0f}),
                         [](const testing::TestParamInfo<Placement>& param) {
                             return case_name::Join("Anchor" + case_name::Part(param.param.anchorX),
                                                    "Hoop" + case_name::Part(param.param.hoopX),
                                                    "Drop" + case_name::Part(param.param.drop));
                         });

}  // namespace
