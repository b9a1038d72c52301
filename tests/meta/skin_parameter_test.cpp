/*
 * Tests how the skin catalogue is parsed from JSON: order, flags, drawn pictures and error
 * messages. Parse takes the text and a file name that serves in messages, so no file is needed.
 * The failures are table-driven: each row gives a bad document and two fragments the message must
 * contain, one locating the entry and one giving the reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite.h"
#include "meta/skin_parameter.h"
#include "support/case_name.h"
#include "util/asset_error.h"

namespace {

TEST(SkinParameterTest, ReadsTheCatalogueInOrderAndDrawsEachSkinsPictures) {
    // Flags are left out where they are false, which also checks their defaults; the colour's hex
    // digits come in both cases.
    SkinParameter catalogue = SkinParameter::Parse(
        R"({"skins":[{"id":"plain","defaultSkin":true,"color":"#FFFFFF"},)"
        R"({"id":"star","unlocked":true,"color":"#ff0000"},{"id":"moon","color":"#0000FF"}]})",
        "inventory.json");
    ASSERT_EQ(catalogue.skins.size(), 3u);
    EXPECT_EQ(catalogue.skins[0].id, "plain");
    EXPECT_TRUE(catalogue.skins[0].defaultSkin);
    EXPECT_FALSE(catalogue.skins[0].unlocked);
    EXPECT_TRUE(catalogue.skins[1].unlocked);
    EXPECT_FALSE(catalogue.skins[2].defaultSkin || catalogue.skins[2].unlocked);

    const SkinParameter::Skin& star = catalogue.skins[1];
    ASSERT_TRUE(star.sprite && star.icon && star.lockedIcon);
    // The centre pixel of the sprite is the skin's colour, opaque.
    const std::vector<uint8_t>& pixels = star.sprite->GetPixels();
    // Byte offset of the middle pixel, with rows of width pixels and four bytes a pixel. For a 64
    // x 64 picture it would be (32 * 64 + 32) * 4 = 8320. The offsets +0, +1 and +3 then read red,
    // green and alpha.
    size_t centre = (static_cast<size_t>(star.sprite->GetHeight() / 2) * star.sprite->GetWidth() +
                     star.sprite->GetWidth() / 2) *
                    4;
    EXPECT_EQ(pixels[centre], 255);
    EXPECT_EQ(pixels[centre + 1], 0);
    EXPECT_EQ(pixels[centre + 3], 255);
    // Byte 3 is the alpha of the first pixel, the picture's corner.
    EXPECT_EQ(pixels[3], 0);  // the corner is outside the disc
    // The ids must differ for the locked and normal icons to be told apart.
    EXPECT_NE(star.icon->GetId(), star.lockedIcon->GetId());
}

TEST(SkinParameterTest, ACopyCopiesEveryField) {
    SkinParameter catalogue =
        SkinParameter::Parse(R"({"skins":[{"id":"a","unlocked":true,"color":"#123456"}]})", "f");
    SkinParameter::Skin copy(catalogue.skins[0]);
    // Changed on the copy before the original is read, which shows that the flag is separate while
    // the icon stays the same shared picture.
    copy.unlocked = false;
    EXPECT_EQ(copy.id, "a");
    EXPECT_EQ(copy.icon, catalogue.skins[0].icon);
    EXPECT_TRUE(catalogue.skins[0].unlocked);
}

// One faulty document, with the place and the reason its message must mention.
struct BadCase {
    const char* text;
    const char* entry;
    const char* reason;
};

class SkinParameterErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(SkinParameterErrorTest, NamesTheFileTheEntryAndWhatIsWrong) {
    try {
        SkinParameter::Parse(GetParam().text, "inventory.json");
        // Reached when Parse accepts the text; FAIL then ends the test.
        FAIL() << "accepted";
    } catch (const AssetError& error) {
        std::string message = error.what();
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(message.rfind("inventory.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().entry), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// The expected place grows more exact as more is known: "skins[0]" while the id is missing,
// "skins[0] (a)" once it has been read. The duplicate is reported at the second entry. The last
// argument makes each test's name from its JSON text, so the texts must yield distinct names.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinParameterErrorTest,
    testing::Values(
        BadCase{"[]", "(file)", "expected an object"},
        BadCase{R"({"skins":[]})", "skins", "at least one skin"},
        BadCase{R"({"skins":[{"color":"#FFFFFF"}]})", "skins[0]", "missing \"id\""},
        BadCase{R"({"skins":[{"id":"","color":"#FFFFFF"}]})", "skins[0].id", "non-empty"},
        BadCase{R"({"skins":[{"id":"a"}]})", "skins[0] (a)", "missing \"color\""},
        BadCase{R"({"skins":[{"id":"a","color":"red"}]})", "skins[0] (a).color", "#RRGGBB"},
        BadCase{R"({"skins":[{"id":"a","color":"#12345G"}]})", "skins[0] (a).color", "#RRGGBB"},
        BadCase{R"({"skins":[{"id":"a","color":"#123456","unlocked":"no"}]})",
                "skins[0] (a).unlocked", "true or false"},
        BadCase{R"({"skins":[{"id":"a","color":"#123456","size":2}]})", "skins[0].size",
                "unknown entry"},
        BadCase{R"({"skins":[{"id":"a","color":"#123456"},{"id":"a","color":"#123456"}]})",
                "skins[1] (a)", "duplicate id"}),
    [](const testing::TestParamInfo<BadCase>& param) { return case_name::Part(param.param.text); });

}  // namespace
