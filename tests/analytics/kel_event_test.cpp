/*
 * Builds events from fixed parameters and checks the JSON line they give: the order of its
 * members, the identifier, the type chosen from the name, and which values and fragments are left
 * out. MakeEvent or KelEvent::Create makes the event and ToJson gives the text, which is compared
 * as text because its exact bytes matter here. The creation time and a generated identifier change
 * from run to run, so the first is replaced by a fixed letter and the second is checked by its
 * shape.
 */
#include "analytics/kel_event.h"

#include <gtest/gtest.h>

#include "analytics/analytics_test_support.h"

namespace {

using analytics::KelEvent;
using analytics_test::MakeEvent;
using analytics_test::TestParameters;

// created_at changes with the clock: the rest of the line is compared byte for byte.
std::string WithoutCreatedAt(std::string json) {
    constexpr std::string_view key = R"("created_at":")";
    size_t at = json.find(key);
    EXPECT_NE(at, std::string::npos) << json;
    // EXPECT_NE only records the failure and goes on; without this return the position would wrap
    // round and point at unrelated text.
    if (at == std::string::npos) return json;
    at += key.size();
    // 24 is the length of the whole time: 10 for the date, 1 for the T, 12 for the time with its
    // milliseconds and 1 for the Z.
    EXPECT_TRUE(analytics_test::HasShape(json.substr(at, 24), "9999-99-99T99:99:99.999Z")) << json;
    return json.replace(at, 24, "T");
}

TEST(KelEvent, WritesEveryMemberInOrderByteForByte) {
    KelEvent e = MakeEvent("game_start", "id-1", R"({"level":"3"})");
    // The data fragment comes out as an object, not as a quoted string, and it closes the line.
    EXPECT_EQ(WithoutCreatedAt(e.ToJson()),
              R"({"id":"id-1","name":"game_start","type":"app","created_at":"T",)"
              R"("session_id":"s-42","session_length":120,"session_count":5,"zq_version":"3.2.1",)"
              R"("user_id":"u-7","bundle_id":"com.zarnik.hoopdrop","app_version":"1.4.0",)"
              R"("locale":"fr-FR","connectivity":"wifi","app_open_count":9,"user_game_count":31,)"
              R"("screen_resolution":"1080x1920","os_version":"Linux 6.1","manufacturer":"Acme",)"
              R"("model":"A1","developer_device_id":"dev-1","ads_consent_given":true,)"
              R"("analytics_consent_given":false,"platform":"Android","advertising_id":"ad-1",)"
              R"("limit_ad_tracking":false,"current_level":"3","mediation":"max",)"
              R"("segment_uuid":"seg-1","ab_test_uuid":"ab-1","cohort_uuid":"cohort-1",)"
              R"("install_store":"play","first_app_launch_date":"2024-01-02",)"
              R"("version_uuid":"version-1","attribution_user_id":"attr-u","data":{"level":"3"}})");
}

TEST(KelEvent, GeneratesAFreshIdentifierOnlyWhenNoneIsGiven) {
    std::string first = MakeEvent("app_open").ToJson();
    std::string second = MakeEvent("app_open").ToJson();
    // The 45 characters are 7 for {"id":", 36 for the identifier, then a quote and a comma. The
    // fixed 4 stands where a random UUID has its version digit.
    EXPECT_TRUE(analytics_test::HasShape(first.substr(0, 45),
                                         R"({"id":"xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx",)"))
        << first;
    EXPECT_NE(first.substr(0, 44), second.substr(0, 44));
    // A given identifier is written as it is, even when it does not look like a UUID.
    EXPECT_TRUE(MakeEvent("app_open", "my own id").ToJson().starts_with(R"({"id":"my own id",)"));
}

TEST(KelEvent, TypeComesFromTheExactName) {
    struct Case {
        const char* name;
        std::string_view type;
    };
    // Names match whole and with their case, so Game_Start is custom although game_start is app;
    // an unlisted name and an empty one are custom too.
    for (const Case& c :
         {Case{"game_start", "app"}, Case{"rv_shown", "impression"},
          Case{"attribution_changed", "impression"}, Case{"loading_time", "app"},
          Case{"Game_Start", "custom"}, Case{"hoop_passed", "custom"}, Case{"", "custom"}}) {
        EXPECT_EQ(KelEvent::GetType(c.name), c.type) << c.name;
    }
    std::string json = MakeEvent("rv_shown").ToJson();
    EXPECT_NE(json.find(R"("name":"rv_shown","type":"impression",)"), std::string::npos);
}

TEST(KelEvent, GivenTypeIsKept) {
    std::optional<KelEvent> made;
    // By its name this event would be of type app, but the type given as the sixth argument wins.
    KelEvent::Create(
        "game_start", TestParameters(), {}, {}, {}, "special",
        [&](KelEvent e) { made.emplace(std::move(e)); }, "x");
    // Create hands the event to the callback instead of returning it, and the callback must have
    // run by the time Create returns.
    ASSERT_TRUE(made);
    EXPECT_NE(made->ToJson().find(R"("type":"special")"), std::string::npos);
    EXPECT_EQ(made->GetName(), "game_start");
}

TEST(KelEvent, AbsentValuesAreNeverWrittenAndEmptyOnesOnlyInTheFirstGroup) {
    TestParameters p;
    p.sessionId = std::nullopt;  // first group, absent: left out
    p.userId = "";               // first group, empty: written
    p.SetMediation("");          // second group, empty: left out
    p.currentLevel = std::nullopt;
    std::string json = MakeEvent("app_open", "i", {}, p).ToJson();
    EXPECT_EQ(json.find("session_id"), std::string::npos);
    EXPECT_NE(json.find(R"("user_id":"",)"), std::string::npos);
    EXPECT_EQ(json.find("mediation"), std::string::npos);
    EXPECT_EQ(json.find("current_level"), std::string::npos);
    EXPECT_EQ(json.find("idfa_authorization_status"), std::string::npos);
}

TEST(KelEvent, FragmentsThatAreNotObjectsAreLeftOut) {
    struct Case {
        std::optional<std::string> data;
        std::string_view expectedTail;
    };
    // A fragment that is not one whole object takes its member name with it, so the line stays
    // valid JSON. An empty object does count and is written.
    for (const Case& c : {
             Case{std::nullopt, R"("attribution_user_id":"attr-u"})"},
             Case{"", R"("attribution_user_id":"attr-u"})"},
             Case{"[1,2]", R"("attribution_user_id":"attr-u"})"},
             Case{"{}", R"("attribution_user_id":"attr-u","data":{}})"},
             Case{"{broken}", R"("attribution_user_id":"attr-u"})"},
             Case{R"({"a":[1,{"b":null}]})", R"("data":{"a":[1,{"b":null}]}})"},
         }) {
        std::string json = MakeEvent("funnel", "i", c.data).ToJson();
        // Comparing the end is enough, because data is the last member when no other fragment is
        // given.
        EXPECT_TRUE(json.ends_with(c.expectedTail)) << c.data.value_or("(absent)") << "\n" << json;
    }
}

TEST(KelEvent, CustomAndContextFragmentsFollowData) {
    std::optional<KelEvent> made;
    // The third, fourth and fifth arguments come out as data, cvars and context, in that order.
    KelEvent::Create(
        "funnel", TestParameters(), R"({"d":1})", R"({"c0_key":"a","c0_val":"1"})", R"({"a":1})",
        {}, [&](KelEvent e) { made.emplace(std::move(e)); }, "i");
    EXPECT_TRUE(made->ToJson().ends_with(
        R"(,"data":{"d":1},"cvars":{"c0_key":"a","c0_val":"1"},"context":{"a":1}})"));
}

TEST(KelEvent, JsonIsOneLineWhateverTheTextsHold) {
    TestParameters p;
    // The byte FF cannot occur in valid UTF-8, and a raw newline would split one event over two
    // lines of a file.
    p.userId = "say \"hi\"\n\\ \x01 \xff end";
    std::string json = MakeEvent("app_open", "i", {}, p).ToJson();
    EXPECT_EQ(json.find('\n'), std::string::npos);
    // Quote, newline, backslash and control character come out escaped. The bad byte is replaced
    // by EF BF BD, the UTF-8 form of the replacement character U+FFFD.
    EXPECT_NE(json.find(R"("user_id":"say \"hi\"\n\\ \u0001 )"
                        "\xEF\xBF\xBD"
                        R"( end")"),
              std::string::npos);
}

}  // namespace
