/*
 * Checks where the gateway address and the proxy name come from and which values are turned down.
 * The tests call ResolveAnalyticsSettings with command-line values and set environment variables
 * around it. Those variables belong to the whole process, so the fixture clears both before and
 * after each test.
 */
#include "analytics/analytics_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>

namespace {

using analytics::ResolveAnalyticsSettings;

class AnalyticsSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("HOOPDROP_ANALYTICS_URL");
        unsetenv("HOOPDROP_ANALYTICS_PROXY");
    }
    void TearDown() override { SetUp(); }
};

TEST_F(AnalyticsSettingsTest, CommandLineThenEnvironmentThenNone) {
    EXPECT_EQ(ResolveAnalyticsSettings(std::nullopt).gatewayUrl, std::nullopt);
    setenv("HOOPDROP_ANALYTICS_URL", "http://env.example/push-analytics", 1);
    EXPECT_EQ(ResolveAnalyticsSettings(std::nullopt).gatewayUrl,
              "http://env.example/push-analytics");
    EXPECT_EQ(ResolveAnalyticsSettings("https://cli.example:8443/push-analytics").gatewayUrl,
              "https://cli.example:8443/push-analytics");
    // An empty option counts as not given, so the environment's address still holds; the empty
    // variable below counts as unset in the same way.
    EXPECT_EQ(ResolveAnalyticsSettings("").gatewayUrl, "http://env.example/push-analytics");
    setenv("HOOPDROP_ANALYTICS_URL", "", 1);
    EXPECT_EQ(ResolveAnalyticsSettings(std::nullopt).gatewayUrl, std::nullopt);
}

TEST_F(AnalyticsSettingsTest, ProxyIsAHostName) {
    EXPECT_EQ(ResolveAnalyticsSettings(std::nullopt).proxyServer, std::nullopt);
    setenv("HOOPDROP_ANALYTICS_PROXY", "proxy.local", 1);
    EXPECT_EQ(ResolveAnalyticsSettings(std::nullopt).proxyServer, "proxy.local");
    // The second argument outranks the variable, which is still set to proxy.local.
    EXPECT_EQ(ResolveAnalyticsSettings(std::nullopt, "10.0.0.2").proxyServer, "10.0.0.2");
}

TEST_F(AnalyticsSettingsTest, BadValuesAreRefusedNamingTheirSource) {
    struct Case {
        std::optional<std::string_view> url;
        std::optional<std::string_view> proxy;
        std::string_view message;
    };
    // The first and fifth rows spell out the message, the others only the option's name, since the
    // check compares beginnings. A proxy is refused with a scheme as well as with a port.
    const Case cases[] = {
        {"ftp://x/y",
         {},
         "--analytics-url: 'ftp://x/y' is not an http:// or https:// URL with a host"},
        {"http:///path", {}, "--analytics-url"},
        {"http://a b/", {}, "--analytics-url"},
        {"localhost:8080", {}, "--analytics-url"},
        {{}, "http://proxy", "--analytics-proxy: 'http://proxy' is not a host name"},
        {{}, "proxy:3128", "--analytics-proxy"},
    };
    for (const Case& c : cases) {
        try {
            ResolveAnalyticsSettings(c.url, c.proxy);
            // Reached only when nothing was thrown; it marks the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_TRUE(std::string_view(e.what()).starts_with(c.message)) << e.what();
        }
    }
    setenv("HOOPDROP_ANALYTICS_URL", "nonsense", 1);
    EXPECT_THROW(
        {
            try {
                ResolveAnalyticsSettings(std::nullopt);
            } catch (const std::invalid_argument& e) {
                EXPECT_TRUE(std::string_view(e.what()).starts_with("HOOPDROP_ANALYTICS_URL: "));
                // Passed on once the text is checked, because EXPECT_THROW has to see the
                // exception itself.
                throw;
            }
        },
        std::invalid_argument);
}

}  // namespace
