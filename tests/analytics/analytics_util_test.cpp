/*
 * Pins down the exact text that AnalyticsUtil writes for event data, custom variables and context
 * variables, along with its date format, brace check and parameter helpers. Most tests build a
 * Dictionary, convert it and compare the whole JSON string, so order, spacing and number format
 * all count. The context tests use a fixture that installs a capturing logger, because entries
 * refused there are reported as exceptions and not returned.
 */
#include "analytics/analytics_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analytics/analytics_log.h"
#include "analytics/analytics_test_support.h"
#include "analytics/kel_event_name.h"

namespace {

using analytics::AnalyticsUtil;
using analytics::Dictionary;
using analytics::Value;

// Wraps one value under the key "v", so a table row shows how that value alone is written.
std::string DataOf(const Value& v) {
    return AnalyticsUtil::ConvertDictionaryToJson({{"v", v}});
}

TEST(AnalyticsUtil, EventValuesByType) {
    struct Case {
        Value value;
        std::string json;
    };
    // Floats are rounded to two decimals with ties away from zero: 0.125f gives 0.13, where
    // rounding to even would give 0.12. The float nearest to 1.005 lies slightly below it, yet
    // 1.01 is expected, so rounding its exact binary value would fail. A tiny negative loses its
    // sign, and NaN and infinity become null. Doubles are not cut to two decimals, and their
    // exponents have a sign and at least two digits. An empty Value removes the whole entry.
    const Case cases[] = {
        {Value("text"), R"({"v":"text"})"},
        {Value('x'), R"({"v":"x"})"},
        {Value(true), R"({"v":true})"},
        {Value(false), R"({"v":false})"},
        {Value(2.0f), R"({"v":2})"},
        {Value(1.5f), R"({"v":1.5})"},
        {Value(1.0f / 3.0f), R"({"v":0.33})"},
        {Value(2.0f / 3.0f), R"({"v":0.67})"},
        {Value(1.005f), R"({"v":1.01})"},
        {Value(0.125f), R"({"v":0.13})"},
        {Value(-2.5f), R"({"v":-2.5})"},
        {Value(-0.001f), R"({"v":0})"},
        {Value(9.999f), R"({"v":10})"},
        {Value(1234567.0f), R"({"v":1234567})"},
        {Value(std::numeric_limits<float>::quiet_NaN()), R"({"v":null})"},
        {Value(std::numeric_limits<float>::infinity()), R"({"v":null})"},
        {Value(0.1), R"({"v":0.1})"},
        {Value(1e20), R"({"v":1E+20})"},
        {Value(-1.25e-7), R"({"v":-1.25E-07})"},
        {Value(42), R"({"v":42})"},
        {Value(-7LL), R"({"v":-7})"},
        {Value(18446744073709551615ULL), R"({"v":18446744073709551615})"},
        {Value(Value::Object{"System.Version", "1.2"}), R"({"v":"1.2"})"},
        {Value(), R"({})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataOf(c.value), c.json);
}

TEST(AnalyticsUtil, EntriesKeepTheirOrderAndAbsentOnesAreLeftOut) {
    // The keys are out of alphabetical order on purpose of the check: b stays ahead of c, and a
    // vanishes without leaving a gap.
    Dictionary d{{"b", 1}, {"a", Value()}, {"c", "x"}, {"\"k\"", 2}};
    EXPECT_EQ(AnalyticsUtil::ConvertDictionaryToJson(d), R"({"b":1,"c":"x","\"k\"":2})");
    EXPECT_EQ(AnalyticsUtil::ConvertDictionaryToJson({}), "{}");
}

TEST(AnalyticsUtil, CustomVariablesAreNumberedStrings) {
    // Each entry becomes a numbered pair of strings, so true turns into "True" here and not into
    // the JSON literal.
    Dictionary d{{"a", 1}, {"b", true}};
    EXPECT_EQ(AnalyticsUtil::ConvertDictionaryToCustomVarJson(d),
              R"({"c0_key":"a","c0_val":"1","c1_key":"b","c1_val":"True"})");
    EXPECT_EQ(AnalyticsUtil::ConvertDictionaryToCustomVarJson({}), "{}");
    // Unlike in event data, an absent value keeps its number and is written as an empty string, so
    // q is still c2.
    Dictionary more{{"f", 0.1f}, {"n", Value()}, {"q", "say \"x\""}, {"off", false}};
    EXPECT_EQ(AnalyticsUtil::ConvertDictionaryToCustomVarJson(more),
              R"({"c0_key":"f","c0_val":"0.1","c1_key":"n","c1_val":"",)"
              R"("c2_key":"q","c2_val":"say \"x\"","c3_key":"off","c3_val":"False"})");
}

class ContextVariables : public testing::Test {
protected:
    // The logger is static state of AnalyticsLog, so TearDown has to take it out again for the
    // tests that follow.
    void SetUp() override { analytics::AnalyticsLog::SetCustomLogger(logger_); }
    void TearDown() override { analytics::AnalyticsLog::SetCustomLogger(nullptr); }
    std::shared_ptr<analytics_test::CapturingLogger> logger_ =
        std::make_shared<analytics_test::CapturingLogger>();
};

TEST_F(ContextVariables, KeysAreLowerCasedAndValuesWritten) {
    // The double 0.25 keeps its digits, and the uint8_t 200 has to come out as a number, not as a
    // character. The absent value is dropped silently: the logger stays empty.
    Dictionary d{{"Level", 3},
                 {"name", "forest"},
                 {"ratio", 0.5f},
                 {"exact", 0.25},
                 {"on", true},
                 {"gone", Value()},
                 {"small", std::uint8_t{200}}};
    EXPECT_EQ(AnalyticsUtil::ConvertDictionaryToContextVarJson(d),
              R"({"level":3,"name":"forest","ratio":0.5,"exact":0.25,"on":true,"small":200})");
    EXPECT_TRUE(logger_->Logged().empty());
}

// {"level":1,"level":2} is not a line every reader takes the same way.
TEST_F(ContextVariables, KeysThatDifferOnlyInCaseKeepOneMemberWithTheLaterValue) {
    struct Case {
        Dictionary context;
        std::string json;
    };
    // The later value replaces the earlier one but stays at the first one's place: in the third
    // row level ends as 3 and still comes before mode.
    const Case cases[] = {
        {{{"Level", 1}, {"level", 2}}, R"({"level":2})"},
        {{{"level", 1}, {"Level", 2}}, R"({"level":2})"},
        {{{"LEVEL", 1}, {"mode", "a"}, {"Level", "x"}, {"level", 3}}, R"({"level":3,"mode":"a"})"},
        // A later entry that is dropped leaves the earlier value.
        {{{"Level", 1}, {"level", Value()}}, R"({"level":1})"},
        {{{"Level", 1}, {"level", Value(Value::Object{"System.Object", "x"})}}, R"({"level":1})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsUtil::ConvertDictionaryToContextVarJson(c.context), c.json);
    }
}

TEST_F(ContextVariables, InvalidKeysAndObjectValuesAreDroppedAndReported) {
    // Only ok passes. The hyphen, the digit in level2 and the empty name are refused as keys, and
    // obj for its value, which makes the four complaints counted below.
    Dictionary d{{"bad-key", 1},
                 {"level2", 2},
                 {"", 3},
                 {"ok", 4},
                 {"obj", Value(Value::Object{"System.Collections.Generic.List`1", "x"})}};
    EXPECT_EQ(AnalyticsUtil::ConvertDictionaryToContextVarJson(d), R"({"ok":4})");
    std::vector<std::string> logged = logger_->Logged();
    // Stops the test here when the count is wrong, since the checks below index into the list.
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0],
              "Analytics - Util: Context Property name 'bad-key' on ZarnikAnalytics event is "
              "invalid. Property name must match pattern \"^[a-z_]*$\"");
    // Complaints follow the order of the entries, so the one about the object comes last.
    EXPECT_EQ(logged[3],
              "Analytics - Util: Context Property value on ZarnikAnalytics event must not be an "
              "object of type System.Collections.Generic.List`1");
    EXPECT_EQ(logger_->Reported().size(), 4u);
}

TEST(AnalyticsUtil, IsoFormatTruncatesMilliseconds) {
    using namespace std::chrono;
    // 987654 microseconds would round to 988 milliseconds; cutting them off gives the expected
    // .987.
    sys_time<microseconds> t =
        sys_days{year{2024} / 3 / 9} + hours{7} + minutes{5} + seconds{9} + microseconds{987654};
    EXPECT_EQ(AnalyticsUtil::ToIsoFormat(time_point_cast<system_clock::duration>(t)),
              "2024-03-09T07:05:09.987Z");
    EXPECT_EQ(
        AnalyticsUtil::ToIsoFormat(system_clock::time_point{}, AnalyticsUtil::US_CULTURE_INFO),
        "1970-01-01T00:00:00.000Z");
}

TEST(AnalyticsUtil, ValidateJsonChecksOnlyTheBraces) {
    // Only the first and last characters matter: "{x}" passes although it is not JSON, while "{} "
    // fails for its trailing space.
    EXPECT_TRUE(AnalyticsUtil::ValidateJson("{}"));
    EXPECT_TRUE(AnalyticsUtil::ValidateJson("{x}"));
    EXPECT_FALSE(AnalyticsUtil::ValidateJson(std::nullopt));
    EXPECT_FALSE(AnalyticsUtil::ValidateJson(""));
    EXPECT_FALSE(AnalyticsUtil::ValidateJson("[]"));
    EXPECT_FALSE(AnalyticsUtil::ValidateJson("{} "));
}

TEST(AnalyticsUtil, AddParameterHelpers) {
    using analytics::KelEventName;
    Dictionary d;
    // The enum helper writes the name of whichever of its two optional values is set, and nothing
    // for c, which has neither. The empty string and the absent one leave no trace in the JSON
    // either.
    AnalyticsUtil::AddParameterEnum<KelEventName>(d, "a", KelEventName::rv_shown, std::nullopt);
    AnalyticsUtil::AddParameterEnum<KelEventName>(d, "b", std::nullopt, KelEventName::funnel);
    AnalyticsUtil::AddParameterEnum<KelEventName>(d, "c", std::nullopt, std::nullopt);
    AnalyticsUtil::AddParameterString(d, "d", "text");
    AnalyticsUtil::AddParameterString(d, "e", "");
    AnalyticsUtil::AddParameterString(d, "f", std::nullopt);
    EXPECT_EQ(AnalyticsUtil::ConvertDictionaryToJson(d),
              R"({"a":"rv_shown","b":"funnel","d":"text"})");
}

}  // namespace
