/*
 * Compares the engine's UTF-8 to UTF-16 decoder with ICU's, text by text. Both results are plain
 * std::u16string values, so the number of units made from a broken sequence has to match as well
 * as their values.
 */
#include "engine/text/utf16.h"

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <string>
#include <vector>

namespace {

std::u16string IcuUtf16(const std::string& text) {
    // The size is passed along, so the length does not depend on a terminating zero.
    icu::UnicodeString units = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // length() counts UTF-16 units, not characters, which is what the copied buffer holds.
    return std::u16string(units.getBuffer(), static_cast<size_t>(units.length()));
}

// The page has no ICU: its decoder must read every text, broken ones included, as ICU does.
TEST(Utf16, DecodesAsIcuDoes) {
    // Sound texts come first; later ones are cut short or malformed, one with a plain letter after
    // the break to show where decoding resumes.
    std::vector<std::string> texts = {"",
                                      "plain",
                                      "caf\xC3\xA9",
                                      "\xE4\xBD\xA0\xE5\xA5\xBD",
                                      "\xF0\x9F\x98\x80 smile",
                                      "\x80",
                                      "\xC0\xAF",
                                      "\xC2",
                                      "\xE0\x80\x80",
                                      "\xE0\xA0",
                                      "\xED\xA0\x80",
                                      "\xF4\x90\x80\x80",
                                      "\xF0\x9F\x98",
                                      "a\xF0\x9F\x98z",
                                      "\xFF\xFE",
                                      "\xF8\x88\x80\x80\x80",
                                      "\xE2\x82\xAC\xE2",
                                      "\xC3\xA9\xC3"};
    for (const std::string& text : texts)
        EXPECT_EQ(engine::text::Utf8ToUtf16(text), IcuUtf16(text)) << text;
}

}  // namespace
