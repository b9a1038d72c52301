/*
 * Checks how random pseudonyms and flag pictures are drawn from their pools. The tests build small
 * pools in memory with Pool() or load the shipped asset, call the pickers, and compare both the
 * result and the lines LogCapture recorded. Since picks are random, they assert what holds for
 * every draw, or repeat the draw often enough that a wrong candidate is likely to turn up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "profiles/flag_pool.h"
#include "profiles/generate_pseudo_example.h"
#include "profiles/pseudo_pool.h"
#include "profiles/randomize_flag.h"
#include "profiles/randomize_pseudo.h"
#include "support/engine_fixture.h"
#include "util/asset_error.h"
#include "util/log_capture.h"

namespace {

// Fills _strings directly, so a test controls the exact candidates without needing an asset on
// disk.
PseudoPool Pool(std::vector<std::string> strings) {
    PseudoPool pool;
    // The duplicate test looks for this name in a debug message, so the two must change together.
    pool.name = "test_pool";
    pool._strings = std::move(strings);
    return pool;
}

// Matches only the start of a message, which leaves its tail free to vary; an empty list gives
// false.
bool AnyStartsWith(const std::vector<std::string>& messages, const std::string& prefix) {
    return std::any_of(messages.begin(), messages.end(),
                       [&prefix](const std::string& m) { return m.starts_with(prefix); });
}

class PickersTest : public EngineTest {};

// The lower bound is exclusive: min 1 asks for at least two units, so no one-letter name
// qualifies. A max of -1 means no upper bound.
TEST_F(PickersTest, OneLetterNamesGiveNothingForBoundsOneAndNone) {
    LogCapture log;
    PseudoPool pool = Pool({"A", "b", "C"});
    EXPECT_EQ(RandomizePseudo::GetRandomPseudo(&pool, 1, -1), "");
    // Comparing the whole list also proves that exactly one warning was logged.
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"No string selection found with min:1 max:-1 return empty"});
}

// A min above the max gets its own message, distinct from the one for a pool with no fitting name.
TEST_F(PickersTest, CrossedBoundsWarnAtOnce) {
    LogCapture log;
    PseudoPool pool = Pool({"Abcd", "Efg"});
    EXPECT_EQ(pool.GetRandomString(3, 2), "");
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"Error string size asked with min:3 max:2 return empty"});
}

TEST_F(PickersTest, BoundsAreExclusiveAndCountUtf16Units) {
    // "Zoë" is three units, the emoji name two units for one code point plus two letters.
    PseudoPool pool = Pool({"Ab", "Abc", "Zo\xC3\xAB", "Abcde", "\xF0\x9F\x8F\x80zz"});
    // Between 3 and 5 only length 4 is left, which is the emoji name. Counting bytes would pick
    // differently: "Zoë" has 4 bytes and the emoji name 6.
    for (int i = 0; i < 40; ++i) {
        std::string picked = pool.GetRandomString(3, 5);
        EXPECT_EQ(picked, "\xF0\x9F\x8F\x80zz");
        // With min 2 and no upper bound, "Ab" is the only name ruled out.
        std::string longer = pool.GetRandomString(2, -1);
        EXPECT_NE(longer, "Ab");
        EXPECT_FALSE(longer.empty());
    }
}

TEST_F(PickersTest, AbsentOrEmptyPoolsGiveNothing) {
    PseudoPool empty = Pool({});
    // The cast selects the overload for a single pool; another one takes a vector of pools.
    EXPECT_EQ(RandomizePseudo::GetRandomPseudo(static_cast<const PseudoPool*>(nullptr), 1, -1), "");
    EXPECT_EQ(RandomizePseudo::GetRandomPseudo(&empty, 1, -1), "");
    EXPECT_EQ(RandomizePseudo::GetRandomPseudo(std::vector<const PseudoPool*>{}, 1, -1), "");
    EXPECT_TRUE(RandomizePseudo::GetRandomPseudos(nullptr, 3, true, 1, -1).empty());
    EXPECT_TRUE(RandomizePseudo::GetRandomPseudos(&empty, 3, true, 1, -1).empty());
    PseudoPool one = Pool({"Solo"});
    EXPECT_TRUE(RandomizePseudo::GetRandomPseudos(&one, 0, true, 1, -1).empty());
    EXPECT_EQ(RandomizeFlag::GetRandomFlagSprite(nullptr), nullptr);
    FlagPool noFlags;
    EXPECT_EQ(RandomizeFlag::GetRandomFlagSprite(&noFlags), nullptr);
}

// Ten names are asked for from four with duplicates refused. The count wins: ten come back, at
// most four of them distinct, and a debug line says why.
TEST_F(PickersTest, TooSmallAPoolAllowsDuplicates) {
    LogCapture log;
    PseudoPool pool = Pool({"Anna", "Boris", "Carla", "Dario"});
    std::vector<std::string> names = RandomizePseudo::GetRandomPseudos(&pool, 10, false, 1, -1);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_LT(std::set<std::string>(names.begin(), names.end()).size(), 10u);
    EXPECT_TRUE(AnyStartsWith(log.Debug(), "Not enough element in test_pool to have no duplicate"));
}

TEST_F(PickersTest, WithoutDuplicatesEveryNameIsDistinct) {
    PseudoPool pool = Pool({"A", "Bo", "Cid", "Dana", "Ed", "Flo"});
    // Asking for exactly as many names as the pool holds must return each once. "A" is expected
    // too, although GetRandomPseudo leaves out one-letter names for the same bounds.
    std::vector<std::string> names = RandomizePseudo::GetRandomPseudos(&pool, 6, false, 1, -1);
    // The draw order is random, so both lists are sorted before they are compared.
    std::sort(names.begin(), names.end());
    std::vector<std::string> all = pool._strings;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(names, all);
}

TEST_F(PickersTest, TheDemonstrationLogsTenDistinctNames) {
    LogCapture log;
    PseudoPool pool = PseudoPool::Load(std::string(HOOPDROP_ASSETS_DIR) + "/pseudonyms.txt");
    auto* example = GetScene().CreateObject("example")->AddComponent<GeneratePseudoExample>();
    example->pseudosPool = &pool;
    // One frame is enough for the component to fill names and log them.
    StepFrames(1);
    ASSERT_EQ(example->names.size(), 10u);
    EXPECT_EQ(std::set<std::string>(example->names.begin(), example->names.end()).size(), 10u);
    for (const std::string& name : example->names)
        EXPECT_TRUE(AnyStartsWith(log.Debug(), name)) << name;
}

TEST_F(PickersTest, ThePseudonymPoolIsAFewHundredNames) {
    PseudoPool pool = PseudoPool::Load(std::string(HOOPDROP_ASSETS_DIR) + "/pseudonyms.txt");
    EXPECT_EQ(pool.name, "pseudonyms");
    EXPECT_GE(pool._strings.size(), 200u);
    EXPECT_EQ(std::set<std::string>(pool._strings.begin(), pool._strings.end()).size(),
              pool._strings.size());
    // A missing asset throws; it does not yield an empty pool.
    EXPECT_THROW(PseudoPool::Load("/nonexistent/pseudonyms.txt"), AssetError);
}

TEST_F(PickersTest, TheFlagPoolHoldsThirtyOrMoreDistinctPictures) {
    FlagPool pool = FlagPool::MakeDefault();
    ASSERT_GE(pool.flags.size(), 30u);
    // Keyed by pixel content, so two entries with the same picture collapse into one and the sizes
    // below differ.
    std::set<std::vector<uint8_t>> pictures;
    for (const auto& flag : pool.flags) {
        ASSERT_NE(flag, nullptr);
        pictures.insert(flag->GetPixels());
    }
    EXPECT_EQ(pictures.size(), pool.flags.size());
    for (int i = 0; i < 20; ++i) {
        auto picked = RandomizeFlag::GetRandomFlagSprite(&pool);
        // Every entry was found non-null above, so a null pick fails here as well.
        EXPECT_NE(std::find(pool.flags.begin(), pool.flags.end(), picked), pool.flags.end());
    }
}

}  // namespace
