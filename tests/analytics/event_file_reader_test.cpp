/*
 * Checks that event text is split into lines, that whole JSON objects are kept as they stand and
 * that other lines with content are counted as rejected. ReadEventFile takes a text in one call
 * and serves as the reference for EventFileReader, which gets the same text through Add in pieces
 * and hands over its result in Finish. The JsonReader tests pin down separately which texts count
 * as one object and how an array of strings is read from a member.
 */
#include "analytics/event_file_reader.h"

#include <gtest/gtest.h>

#include "analytics/json_reader.h"

namespace {

using analytics::JsonReader;
using analytics::ReadEventFile;

TEST(EventFileReader, KeepsWholeObjectLinesInOrder) {
    // Blank lines, the one of three spaces included, are neither events nor rejected, and the \r
    // of a \r\n ending is not part of the event.
    auto content = ReadEventFile("{\"a\":1}\n\n{\"b\":2}\r\n   \n{\"c\":[1,2]}\n");
    EXPECT_EQ(content.events,
              (std::vector<std::string>{R"({"a":1})", R"({"b":2})", R"({"c":[1,2]})"}));
    EXPECT_EQ(content.rejectedLines, 0);
}

TEST(EventFileReader, LeavesOutALineCutShortAndKeepsTheRest) {
    // The second line stops inside a string and has no newline after it, so the end of the text
    // has to close it as a rejected line.
    auto content = ReadEventFile("{\"a\":1}\n{\"id\":\"x\",\"na");
    EXPECT_EQ(content.events, std::vector<std::string>{R"({"a":1})"});
    EXPECT_EQ(content.rejectedLines, 1);
}

TEST(EventFileReader, StrayAndBinaryContentGivesNoEvents) {
    // The length of 12 must be given: the text starts with a zero byte, where a plain C string
    // would end.
    std::string binary("\x00\x01\xff\xfe{\n\x89PNG\r\n", 12);
    for (std::string_view text : {std::string_view("hello world\n"), std::string_view(binary),
                                  std::string_view("[1,2]\n\"text\"\n")}) {
        auto content = ReadEventFile(text);
        EXPECT_TRUE(content.events.empty());
        EXPECT_GT(content.rejectedLines, 0);
    }
    auto empty = ReadEventFile("");
    EXPECT_TRUE(empty.events.empty());
    EXPECT_EQ(empty.rejectedLines, 0);
}

TEST(EventFileReader, IgnoresALeadingByteOrderMark) {
    auto content = ReadEventFile("\xEF\xBB\xBF{\"a\":1}\n");
    EXPECT_EQ(content.events, std::vector<std::string>{R"({"a":1})"});
}

// A file is read a piece at a time: wherever the pieces break, the events are the same.
TEST(EventFileReader, PiecesOfAnySizeGiveTheEventsOfTheWholeText) {
    const std::string text =
        "\xEF\xBB\xBF{\"a\":1}\n\n{\"b\":\"x\\ny\"}\r\nbroken\n  {\"c\":[1,2]}  \n{\"cut\":";
    const auto whole = ReadEventFile(text);
    // The two rejected lines are the word broken and the object cut off at the end. A wrong
    // reference stops the test here, before anything is compared with it.
    ASSERT_EQ(whole.events.size(), 3u);
    ASSERT_EQ(whole.rejectedLines, 2);
    for (size_t size = 1; size <= text.size(); ++size) {
        analytics::EventFileReader reader;
        // One-byte pieces put a break inside the three-byte mark and between \r and \n; the last
        // size passes the whole text in one Add.
        for (size_t at = 0; at < text.size(); at += size)
            reader.Add(std::string_view(text).substr(at, size));
        auto pieces = reader.Finish();
        EXPECT_EQ(pieces.events, whole.events) << "pieces of " << size;
        EXPECT_EQ(pieces.rejectedLines, whole.rejectedLines) << "pieces of " << size;
    }
}

TEST(JsonReader, ObjectCheckIsStrict) {
    struct Case {
        std::string_view text;
        bool object;
    };
    const Case cases[] = {
        {R"({})", true},
        {R"( {"a" : [true, false, null, -0.5e+3, "\u00e9\ud83d\ude00"]} )", true},
        {"{\"k\":\"\xC3\xA9\"}", true},
        {R"({"a":1,})", false},
        {R"({"a":01})", false},
        {R"({"a":1.})", false},
        {R"({"a":"\x"})", false},
        {R"({"a":"\ud800"})", false},
        {"{\"a\":\"\x01\"}", false},
        {"{\"a\":\"\xC0\xAF\"}", false},
        {"{\"a\":\"\xED\xA0\x80\"}", false},
        {R"({"a":1}{"b":2})", false},
        {R"([{"a":1}])", false},
        {R"({'a':1})", false},
        {R"({"a":tru})", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonReader::IsObject(c.text), c.object) << c.text;
    // A hundred thousand open brackets must give a plain false and not exhaust the stack, while
    // 200 closed arrays inside an object are still accepted.
    EXPECT_FALSE(JsonReader::IsObject(std::string(100000, '[')));
    std::string deep = "{\"a\":" + std::string(200, '[') + std::string(200, ']') + "}";
    EXPECT_TRUE(JsonReader::IsObject(deep));
}

TEST(JsonReader, ReadsAStringArrayMember) {
    EXPECT_EQ(JsonReader::ReadStringArrayMember(R"({"x":{"y":[1]},"keys":["a","b\"c"]})", "keys"),
              (std::vector<std::string>{"a", "b\"c"}));
    EXPECT_EQ(JsonReader::ReadStringArrayMember(R"({"keys":[]})", "keys"),
              std::vector<std::string>{});
    // An empty array is a result, but an element of another type, a missing member or text that is
    // not JSON gives none.
    EXPECT_FALSE(JsonReader::ReadStringArrayMember(R"({"keys":[1]})", "keys"));
    EXPECT_FALSE(JsonReader::ReadStringArrayMember(R"({"other":[]})", "keys"));
    EXPECT_FALSE(JsonReader::ReadStringArrayMember("not json", "keys"));
}

}  // namespace
