#pragma once

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {
class Random;
}

/// Where the course goes and what leaves it: the placement rules of anchors, hoops, pick-ups,
/// clouds and the camera. No scene: the random draws come from the generator passed in, in the
/// order the round has always drawn them, so a seeded round places the same course.
namespace course_rules {

/// The camera settles this far below the hoop just passed.
constexpr float kCameraBelowHoop = 6.0f;
/// Elements more than this far above the hoop just passed are recycled.
constexpr float kRecycleAbove = 15.0f;
/// Clouds are placed down to this far below the hoop just passed.
constexpr float kCloudsBelow = 20.0f;

/// The next hoop: 7 to 13 units below `yPos`, up to 2 units either side of the middle, or
/// against a side wall (x = +-3.3) about one time in three.
engine::Vec3 NextHoopPosition(float yPos, engine::Random& rng);
/// A skin pick-up over the hoop at `hoop`: up to 1.5 units aside (kept within x = +-3.5) and 1
/// to 3 units above.
engine::Vec3 PickUpPosition(engine::Vec3 hoop, engine::Random& rng);
/// In level mode the hoop placed once `hoopCount` has reached `hoopCountMax` is the final one.
bool IsFinalHoop(bool levelMode, int32_t hoopCount, int32_t hoopCountMax);
/// Bigger hoops: 1.5 at the first hoop, shrinking to 0.9 at the fiftieth and staying there.
float BiggerHoopScale(int32_t hoopCount);
/// The level bar's fill when the hoop numbered `hoopCount` (from 0) is placed.
float LevelProgress(int32_t hoopCount, int32_t hoopCountMax);
/// True when an element at height `elementY` has scrolled out after a pass at `passY`.
bool IsScrolledOut(float elementY, float passY);

}  // namespace course_rules
