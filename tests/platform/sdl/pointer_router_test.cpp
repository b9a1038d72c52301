/*
 * Replays short lists of mouse, finger and key events through a PointerRouter and checks the
 * single pointer that engine::Input then reports. Each case is a row of data: the events are
 * stored as callables, run in order against a fresh router, and followed by one comparison of
 * down, up, held and position. Events use a y that grows downwards from the top, while the
 * expected positions are measured from the bottom.
 */
#include "platform/sdl/pointer_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace platform::sdl {
namespace {

// Flipping takes y from this height: an event at y 100 is expected at 800 - 100 = 700.
constexpr float kHeight = 800.0f;

using Action = std::function<void(PointerRouter&)>;

// One row of the table. Down and up can both be true, because a press and its release may fall
// within the same frame, and held is then false.
struct RouteCase {
    std::string name;
    bool multiTouch;
    std::vector<Action> events;
    // The engine's pointer after one frame: down, up, held, position (origin bottom left).
    bool down;
    bool up;
    bool held;
    engine::Vec2 position;
};

class PointerRoutes : public testing::TestWithParam<RouteCase> {};

TEST_P(PointerRoutes, GiveTheEngineOnePrimaryPointer) {
    const RouteCase& c = GetParam();
    engine::Input input;
    input.SetMultiTouchEnabled(c.multiTouch);
    input.BeginFrame();
    PointerRouter router(input);
    // Set before any event is replayed, since the height is needed to turn an event's y upright.
    router.SetScreenHeight(kHeight);
    for (const Action& event : c.events)
        event(router);
    // The events arrive between two BeginFrame calls, and the getters are read only after the
    // second, which opens the frame that reports them.
    input.BeginFrame();
    EXPECT_EQ(input.GetPointerDown(), c.down);
    EXPECT_EQ(input.GetPointerUp(), c.up);
    EXPECT_EQ(input.IsPointerHeld(), c.held);
    EXPECT_EQ(input.GetPointerPosition(), c.position);
}

// This and the factories below only build an event. The coordinates are captured by value because
// the event runs later, inside the test body, when the factory's parameters are gone.
Action MouseDown(float x, float y) {
    return [=](PointerRouter& r) { r.MouseDown({x, y}); };
}
Action MouseUp(float x, float y) {
    return [=](PointerRouter& r) { r.MouseUp({x, y}); };
}
Action MouseMove(float x, float y) {
    return [=](PointerRouter& r) { r.MouseMove({x, y}); };
}
Action FingerDown(int id, float x, float y) {
    return [=](PointerRouter& r) { r.FingerDown(id, {x, y}); };
}
Action FingerUp(int id, float x, float y) {
    return [=](PointerRouter& r) { r.FingerUp(id, {x, y}); };
}
Action FingerMove(int id, float x, float y) {
    return [=](PointerRouter& r) { r.FingerMove(id, {x, y}); };
}
// On a screen 800 high, y 400 is its own mirror image, so the key cases expect the same (225, 400)
// that they send.
Action KeyDown() {
    return [](PointerRouter& r) { r.KeyDown({225, 400}); };
}
Action KeyUp() {
    return [](PointerRouter& r) { r.KeyUp({225, 400}); };
}

// GoogleTest adds this to the test's name, so each case name must be unique and made of letters,
// digits and underscores only.
std::string CaseName(const testing::TestParamInfo<RouteCase>& param) {
    return param.param.name;
}

// With multi-touch off, the first finger owns the pointer: when finger 1 lifts while finger 2 is
// still down, the pointer goes up at (100, 700), and finger 2's later move to (320, 320) changes
// nothing. With it on, finger 2 takes over at (300, 800 - 300 = 500), so lifting finger 1 leaves
// the pointer held and only finger 2's lift ends it.
INSTANTIATE_TEST_SUITE_P(
    Events, PointerRoutes,
    testing::Values(
        RouteCase{"MouseClickIsADownAndAnUpFlippedUpright",
                  false,
                  {MouseDown(10, 100), MouseUp(12, 100)},
                  true,
                  true,
                  false,
                  {12, 700}},
        RouteCase{"MouseHeldFollowsTheMouse",
                  false,
                  {MouseDown(10, 100), MouseMove(50, 60)},
                  true,
                  false,
                  true,
                  {50, 740}},
        RouteCase{"HoveringMouseMovesThePointer",
                  false,
                  {MouseMove(30, 0)},
                  false,
                  false,
                  false,
                  {30, 800}},
        RouteCase{
            "SpaceKeyTapsAtTheCentre", false, {KeyDown(), KeyUp()}, true, true, false, {225, 400}},
        RouteCase{"MouseReleaseDoesNotEndAKeyPress",
                  false,
                  {KeyDown(), MouseDown(5, 5), MouseUp(5, 5)},
                  true,
                  false,
                  true,
                  {225, 400}},
        RouteCase{"FirstFingerOnlyWhenMultiTouchIsOff",
                  false,
                  {FingerDown(1, 100, 100), FingerDown(2, 300, 300), FingerMove(2, 310, 310),
                   FingerUp(2, 310, 310)},
                  true,
                  false,
                  true,
                  {100, 700}},
        RouteCase{"SecondFingerIsIgnoredUntilItLifts",
                  false,
                  {FingerDown(1, 100, 100), FingerDown(2, 300, 300), FingerUp(1, 100, 100),
                   FingerMove(2, 320, 320)},
                  true,
                  true,
                  false,
                  {100, 700}},
        RouteCase{"NewFingerTakesOverWithMultiTouch",
                  true,
                  {FingerDown(1, 100, 100), FingerDown(2, 300, 300), FingerUp(1, 100, 100)},
                  true,
                  false,
                  true,
                  {300, 500}},
        RouteCase{"TakenOverFingerReleasesOnItsOwnLift",
                  true,
                  {FingerDown(1, 100, 100), FingerDown(2, 300, 300), FingerUp(2, 300, 300)},
                  true,
                  true,
                  false,
                  {300, 500}},
        RouteCase{"FingerMovesWhileHeld",
                  false,
                  {FingerDown(7, 100, 100), FingerMove(7, 120, 200)},
                  true,
                  false,
                  true,
                  {120, 600}},
        RouteCase{"MouseIsIgnoredWhileAFingerHolds",
                  false,
                  {FingerDown(1, 100, 100), MouseDown(1, 1), MouseMove(2, 2), MouseUp(3, 3)},
                  true,
                  false,
                  true,
                  {100, 700}}),
    CaseName);

}  // namespace
}  // namespace platform::sdl
