/*
 * Checks a comparer that handles both single UTF-16 units and whole texts, with equality and
 * hashing for each. The shared instances are tested against a table of named rules. Others are
 * built from a supplied comparer: one for units also compares texts unit by unit, while one that
 * implements both interfaces serves each side with its own rule. Throughout, values that compare
 * equal must hash equal.
 */
#include "profiles/character_comparer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Digits are all alike; anything else must be identical. Hashes are the unit codes, digits 0.
class DigitsAlike final : public CharEqualityComparer {
public:
    bool Equals(char16_t x, char16_t y) const override { return Key(x) == Key(y); }
    int GetHashCode(char16_t value) const override { return Key(value); }

private:
    // Equality and hash both go through this key, so units that compare equal cannot hash
    // differently. '1' and '9' both give 0, and 'a' gives its code, 97.
    static int Key(char16_t c) { return c >= u'0' && c <= u'9' ? 0 : c; }
};

// Compares texts exactly but units not at all, to show which side a comparer uses.
class AllUnitsAlike final : public CharEqualityComparer, public StringEqualityComparer {
public:
    bool Equals(char16_t, char16_t) const override { return true; }
    // All units are equal to this comparer, so they must all share one hash; any constant would
    // do.
    int GetHashCode(char16_t) const override { return 7; }
    bool Equals(std::u16string_view x, std::u16string_view y) const override { return x == y; }
    int GetHashCode(std::u16string_view) const override { return 1; }
};

TEST(CharacterComparerTest, SharedInstancesCompareTextsByTheirNamedRules) {
    struct Case {
        const char* name;
        const CharacterComparer& comparer;
        std::u16string x;
        std::u16string y;
        bool equal;
    };
    // The table holds references to these shared comparers, so its rows copy none of them.
    const CharacterComparer& ordinal = CharacterComparer::Ordinal();
    const CharacterComparer& ordinalIgnoreCase = CharacterComparer::OrdinalIgnoreCase();
    const CharacterComparer& current = CharacterComparer::CurrentCulture();
    const CharacterComparer& currentIgnoreCase = CharacterComparer::CurrentCultureIgnoreCase();
    const CharacterComparer& invariant = CharacterComparer::InvariantCulture();
    const CharacterComparer& invariantIgnoreCase = CharacterComparer::InvariantCultureIgnoreCase();
    const std::u16string composed = u"\u00e9";     // é as one unit
    const std::u16string decomposed = u"e\u0301";  // e + combining acute
    // Ordinal rules compare unit by unit, so the composed é (one unit) differs from the decomposed
    // one (two units), while the culture rules treat both spellings as the same text. Ignoring
    // case does not ignore accents under any of the rules: e and é stay different, but é and É
    // match.
    const Case cases[] = {
        {"ordinal same", ordinal, u"Player", u"Player", true},
        {"ordinal case", ordinal, u"Player", u"player", false},
        {"ordinal composed", ordinal, composed, decomposed, false},
        {"ordinal ignore case", ordinalIgnoreCase, u"Player", u"PLAYER", true},
        {"ordinal ignore case accent", ordinalIgnoreCase, u"\u00e9", u"\u00c9", true},
        {"ordinal ignore case keeps accents", ordinalIgnoreCase, u"e", u"\u00e9", false},
        {"ordinal ignore case chinese", ordinalIgnoreCase, u"王小明", u"王小明", true},
        {"current composed", current, composed, decomposed, true},
        {"current case", current, u"Player", u"player", false},
        {"current ignore case", currentIgnoreCase, u"Player", u"pLAYER", true},
        {"current ignore case keeps accents", currentIgnoreCase, u"e", u"\u00e9", false},
        {"invariant composed", invariant, composed, decomposed, true},
        {"invariant case", invariant, u"a", u"A", false},
        {"invariant different", invariant, u"abc", u"abd", false},
        {"invariant ignore case", invariantIgnoreCase, u"\u00c9cole", u"\u00e9COLE", true},
        {"invariant ignore case keeps accents", invariantIgnoreCase, u"ecole", u"\u00e9cole",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.comparer.Equals(c.x, c.y), c.equal);
        // The arguments are swapped because equality has to hold in both directions.
        EXPECT_EQ(c.comparer.Equals(c.y, c.x), c.equal);
        // Hashes are compared for equal texts alone, since different texts may share a hash.
        if (c.equal) {
            EXPECT_EQ(c.comparer.GetHashCode(c.x), c.comparer.GetHashCode(c.y));
        }
    }
}

TEST(CharacterComparerTest, UnitsAreComparedAsOneUnitTexts) {
    EXPECT_FALSE(CharacterComparer::Ordinal().Equals(u'a', u'A'));
    EXPECT_TRUE(CharacterComparer::OrdinalIgnoreCase().Equals(u'a', u'A'));
    EXPECT_TRUE(CharacterComparer::InvariantCultureIgnoreCase().Equals(u'a', u'A'));
    EXPECT_FALSE(CharacterComparer::InvariantCulture().Equals(u'a', u'A'));
    // The two letters are equal when case is ignored, so their hashes have to agree too.
    EXPECT_EQ(CharacterComparer::OrdinalIgnoreCase().GetHashCode(u'a'),
              CharacterComparer::OrdinalIgnoreCase().GetHashCode(u'A'));
}

TEST(CharacterComparerTest, AUnitComparerComparesTextsUnitByUnit) {
    CharacterComparer comparer(std::make_shared<DigitsAlike>());
    EXPECT_TRUE(comparer.Equals(u'1', u'2'));
    EXPECT_TRUE(comparer.Equals(std::u16string_view(u"a1"), std::u16string_view(u"a9")));
    EXPECT_FALSE(comparer.Equals(std::u16string_view(u"a1"), std::u16string_view(u"b1")));
    // The first two units match, so it is the length that makes these texts differ.
    EXPECT_FALSE(comparer.Equals(std::u16string_view(u"a1"), std::u16string_view(u"a12")));
    // Hash: first unit's hash, then hash ^ (previous * 397).
    EXPECT_EQ(comparer.GetHashCode(std::u16string_view(u"ab")), u'b' ^ (u'a' * 397));
    // Both digits hash to 0, so the two texts end at 0 ^ 38509, the same value.
    EXPECT_EQ(comparer.GetHashCode(std::u16string_view(u"a5")), comparer.GetHashCode(u"a7"));
    EXPECT_EQ(comparer.GetHashCode(std::u16string_view(u"")), 0);
}

TEST(CharacterComparerTest, AComparerOfBothKindsServesBothSides) {
    // The pointer's type shows the text side alone, so the comparer has to find out from the
    // object itself that it compares units as well.
    std::shared_ptr<const StringEqualityComparer> both = std::make_shared<AllUnitsAlike>();
    CharacterComparer comparer(both);
    // 'a' equals 'b' only under the supplied unit rule, while the texts "a" and "b" differ under
    // its exact text rule. Each answer therefore shows which side was asked.
    EXPECT_TRUE(comparer.Equals(u'a', u'b'));
    EXPECT_FALSE(comparer.Equals(std::u16string_view(u"a"), std::u16string_view(u"b")));
}

TEST(CharacterComparerTest, NullArgumentsAreRefusedByName) {
    try {
        // The null pointer is typed to choose between the two constructors; a bare nullptr would
        // fit both. The message must name the parameter that was null.
        CharacterComparer comparer(std::shared_ptr<const StringEqualityComparer>{});
        FAIL() << "accepted a null text comparer";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("stringComparer"), std::string::npos);
    }
    try {
        CharacterComparer comparer(std::shared_ptr<const CharEqualityComparer>{});
        FAIL() << "accepted a null unit comparer";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("charComparer"), std::string::npos);
    }
}

}  // namespace
