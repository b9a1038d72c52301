/*
 * Drives the session and user identifiers with made-up clock times, so no real waiting is needed.
 * Both are read through an engine whose preferences hold what must survive from one parameters
 * object to the next.
 */
#include "services/brimble_event_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace {

TEST(BrimbleEventParametersTest, ASilenceLongerThanTheRenewalStartsANewSession) {
    engine::Engine engine;
    BrimbleEventParameters parameters(engine.GetPrefs(), 300);
    using namespace std::chrono_literals;
    auto start = BrimbleEventParameters::Clock::time_point{} + 1000s;
    parameters.Touch(start);
    auto first = parameters.GetSessionId();
    parameters.Touch(start + 299s);
    EXPECT_EQ(parameters.GetSessionId(), first);
    EXPECT_EQ(parameters.GetSessionLength(), 299);
    // The silence is now 301 s since the previous touch, one more than the renewal of 300, whereas
    // the earlier 299 s only lengthened the session.
    parameters.Touch(start + 299s + 301s);
    EXPECT_NE(parameters.GetSessionId(), first);
    EXPECT_EQ(parameters.GetSessionLength(), 0);
    EXPECT_EQ(parameters.GetSessionCount(), 2);

    // The user keeps one identifier across launches.
    auto user = parameters.GetUserId();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->size(), 36u);
    // In the 8-4-4-4-12 layout the version digit follows 8 + 1 + 4 + 1 = 14 characters.
    EXPECT_EQ((*user)[14], '4');  // version 4
    EXPECT_EQ(std::count(user->begin(), user->end(), '-'), 4);
    EXPECT_EQ(BrimbleEventParameters(engine.GetPrefs(), 300).GetUserId(), user);
}

}  // namespace
