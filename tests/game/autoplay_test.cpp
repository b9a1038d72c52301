#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "round_fixture.h"

namespace {

/// The line with every run of digits replaced by "#".
std::string Shape(const std::string& line) {
    std::string shape;
    for (char c : line) {
        bool digit = c >= '0' && c <= '9';
        if (!digit) {
            shape += c;
        } else if (shape.empty() || shape.back() != '#') {
            shape += '#';
        }
    }
    return shape;
}

class AutoplayTest : public RoundTest {
protected:
    /// The bot's lines for a few rounds from a fresh install with this seed.
    std::vector<std::string> Play(uint64_t seed, int rounds) {
        NewEngine(seed);
        GameManager::restart = false;
        Load();
        std::ostringstream out;
        EXPECT_EQ(RunAutoplay(*engine_, rounds, out), 0);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(AutoplayTest, SameSeedPlaysTheSameRounds) {
    std::vector<std::string> first = Play(42, 3);
    std::vector<std::string> second = Play(42, 3);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shape(first[i]), "round # score # best # hoops # perfects # bounces # frames #");
        EXPECT_EQ(first[i], second[i]);
    }
    EXPECT_EQ(Shape(first[3]),
              "rounds # mean #.# best # sim-seconds #.# wall-seconds #.# speedup #x");
    // Everything but the wall clock is the same.
    EXPECT_EQ(first[3].substr(0, first[3].find(" wall-seconds")),
              second[3].substr(0, second[3].find(" wall-seconds")));
}

TEST_F(AutoplayTest, RoundsEndAndTheBotScores) {
    std::vector<std::string> lines = Play(3, 5);
    ASSERT_EQ(lines.size(), 6u);
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        std::istringstream words(lines[i]);
        std::string word;
        int index = 0;
        int score = 0;
        words >> word >> index >> word >> score;
        EXPECT_EQ(index, i + 1);
        total += score;
    }
    EXPECT_GT(total, 0);
}

TEST_F(AutoplayTest, SoundAndVibrationRequestsDoNotPileUp) {
    // Rounds with passes ask for sounds and vibrations every few frames; a long run that keeps
    // them grows without end.
    std::vector<std::string> lines = Play(3, 5);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(engine_->GetAudio().GetPendingSounds().empty());
    EXPECT_TRUE(engine_->GetAudio().GetPendingVibrations().empty());
}

}  // namespace
