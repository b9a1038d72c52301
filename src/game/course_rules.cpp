/*
 * Pure placement arithmetic for the course, with randomness drawn only from the generator passed
 * in; adding, removing or reordering a draw changes the course a seed produces.
 */
#include "game/course_rules.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/math/vec.h"

namespace course_rules {

engine::Vec3 NextHoopPosition(float yPos, engine::Random& rng) {
    float dy = rng.Range(7.0f, 13.0f);
    float x = rng.Range(0.0f, 3.0f);
    // The upper third of the draw snaps to the wall: 2.4 becomes 3.3, while 1.4 stays. The sign is
    // drawn afterwards.
    if (x >= 2.0f) x = 3.3f;
    if (rng.Value() < 0.5f) x = -x;
    return engine::Vec3(x, yPos - dy, 0.0f);
}

engine::Vec3 PickUpPosition(engine::Vec3 hoop, engine::Random& rng) {
    float x = std::clamp(hoop.x + rng.Range(-1.5f, 1.5f), -3.5f, 3.5f);
    float y = hoop.y + rng.Range(1.0f, 3.0f);
    return engine::Vec3(x, y, hoop.z);
}

bool IsFinalHoop(bool levelMode, int32_t hoopCount, int32_t hoopCountMax) {
    return levelMode && hoopCount >= hoopCountMax;
}

float BiggerHoopScale(int32_t hoopCount) {
    return engine::Lerp(1.5f, 0.9f, static_cast<float>(hoopCount) / 50.0f);
}

float LevelProgress(int32_t hoopCount, int32_t hoopCountMax) {
    // The added one keeps the bar short of full: 8 of 8 gives 8/9, about 0.89.
    return static_cast<float>(hoopCount) / (static_cast<float>(hoopCountMax) + 1.0f);
}

bool IsScrolledOut(float elementY, float passY) {
    return elementY > passY + kRecycleAbove;
}

}  // namespace course_rules
