/*
 * Checks the list of bot names, both the shipped file and the parser's refusal of broken lists.
 * The fixture loads the file before each test, since lookups by index and random picks read the
 * loaded list. The parser tests instead start from a made-up valid list, break one thing at a time
 * and compare the message. Names are stored as one comma-separated text, and entries 0 and 100 are
 * fixed.
 */
#include "profiles/bot_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "util/asset_error.h"

namespace {

const std::string kNamesFile = std::string(HOOPDROP_ASSETS_DIR) + "/bot_names.txt";

// Counts the UTF-16 units a valid UTF-8 text would take. Continuation bytes (binary 10xxxxxx) are
// skipped, so each character counts at its first byte: one unit, or two when that byte is 0xF0 or
// more, because such characters need a surrogate pair. The three bytes E2 80 99 count as 1.
size_t Utf16Length(const std::string& text) {
    size_t length = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        length += c >= 0xF0 ? 2 : 1;
    }
    return length;
}

// The smallest content the parser accepts: the right number of entries, none empty, and the two
// fixed names in place.
std::vector<std::string> ValidNames() {
    std::vector<std::string> names(BotNames::kNameCount, "Name");
    names[0] = "Player";
    names[100] = "Skull Crusher";
    return names;
}

// Puts commas between names and none at the ends, as an extra comma would add an empty entry. An
// empty list gives an empty text, which the parser counts as 0 names.
std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i ? "," : "") + names[i];
    return text;
}

class BotNamesTest : public EngineTest {
protected:
    void SetUp() override { BotNames::Load(kNamesFile); }
};

TEST_F(BotNamesTest, TheListKeepsItsFixedEntriesAndSize) {
    EXPECT_EQ(BotNames::GetName(0), "Player");
    EXPECT_EQ(BotNames::GetName(100), "Skull Crusher");
    EXPECT_EQ(Utf16Length(BotNames::LIST_NAME()), 13484u);
    EXPECT_THROW(BotNames::GetName(BotNames::kNameCount), std::out_of_range);
    EXPECT_THROW(BotNames::GetName(-1), std::out_of_range);
}

TEST_F(BotNamesTest, EntriesOneToFortyAreFirstNames) {
    for (int i = 1; i <= 40; ++i) {
        const std::string& name = BotNames::GetName(i);
        // An assertion rather than an expectation: an empty name stops here, before begin() + 1
        // would run past its end. The cast matters because isupper is undefined for negative
        // values.
        ASSERT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << i << " " << name;
        EXPECT_TRUE(std::all_of(name.begin() + 1, name.end(),
                                [](unsigned char c) { return std::islower(c); }))
            << i << " " << name;
    }
}

TEST_F(BotNamesTest, TheSamplesAndTheOddCharactersAreThere) {
    std::vector<std::string> names;
    for (int i = 0; i < BotNames::kNameCount; ++i)
        names.push_back(BotNames::GetName(i));
    for (const char* sample : {"Marine", "Venita", "Kristal", "Cecil", "3D Waffle", "Beetle King",
                               "57 Pixels", "Little Cobra", "Sky Bully", "Night Train"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), sample), names.end()) << sample;
    }
    auto count = [&names](auto test) { return std::count_if(names.begin(), names.end(), test); };
    EXPECT_GT(count([](const std::string& n) { return n.find_first_of("0123456789") != n.npos; }),
              0);
    // The fourth entry is the curly apostrophe, three bytes in UTF-8, so the search is for a
    // string and not for a char.
    for (const char* odd : {".", "-", "'", "\xE2\x80\x99", "!", "@"}) {
        EXPECT_GT(count([odd](const std::string& n) { return n.find(odd) != n.npos; }), 0) << odd;
    }
    // Exactly two names begin or end with a space, so a loader that trimmed its entries would fail
    // here.
    EXPECT_EQ(count([](const std::string& n) { return n.front() == ' ' || n.back() == ' '; }), 2);
    EXPECT_EQ(count([](const std::string& n) { return n.empty(); }), 0);
}

TEST_F(BotNamesTest, RandomNamesComeFromTheList) {
    for (int i = 0; i < 50; ++i) {
        const std::string& name = BotNames::GetRandomName();
        EXPECT_NE(BotNames::LIST_NAME().find(name), std::string::npos);
    }
}

TEST(BotNamesParse, RefusesBrokenLists) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        const char* message;
    };
    std::vector<std::string> shortList = ValidNames();
    shortList.pop_back();
    std::vector<std::string> withEmpty = ValidNames();
    withEmpty[500] = "";
    std::vector<std::string> noPlayer = ValidNames();
    noPlayer[0] = "Bob";
    std::vector<std::string> noCrusher = ValidNames();
    // The trailing space shows that fixed entries are compared exactly, without trimming.
    noCrusher[100] = "Skull Crusher ";
    std::vector<Case> cases = {
        {"too short", shortList, "holds 1182 names, expected 1183"},
        {"nothing", {}, "holds 0 names, expected 1183"},
        {"one name", {"Player"}, "holds 1 name, expected 1183"},
        {"empty entry", withEmpty, "entry 500: is empty"},
        {"entry 0", noPlayer, "entry 0: must be \"Player\""},
        {"entry 100", noCrusher, "entry 100: must be \"Skull Crusher\""},
    };
    for (const Case& c : cases) {
        try {
            BotNames::Parse(Join(c.names), "names.txt");
            // Reached when Parse accepts a broken list. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.what;
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
    // The unbroken list passes, so the cases above fail because of their one change and not
    // because of the base list.
    EXPECT_EQ(BotNames::Parse(Join(ValidNames()), "names.txt").size(), 1183u);
    EXPECT_THROW(BotNames::Load("/nonexistent/bot_names.txt"), AssetError);
}

}  // namespace
