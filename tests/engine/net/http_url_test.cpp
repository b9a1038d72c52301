/*
 * Checks which strings pass as HTTP URLs and how a URL setting is chosen from the command line and
 * the environment. A bad value raises an error naming the place it came from.
 */
#include "engine/net/http_url.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <stdexcept>

namespace {

using engine::net::IsHttpUrl;
using engine::net::ResolveUrlSetting;

TEST(HttpUrl, OnlyAbsoluteHttpUrlsWithAHostPass) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme may be in capitals, and the host must be present and free of blanks. A port, once
    // its colon is there, must be a whole number: 65535 passes, while 0, 99999, "80x" and nothing
    // fail. An IPv6 host needs closed, non-empty brackets.
    const Case cases[] = {
        {"https://portraits.test", true},
        {"HTTP://h:8080/path?q#f", true},
        {"http://127.0.0.1/", true},
        {"ftp://h/x", false},
        {"http://", false},
        {"http:///path", false},
        {"http://:80/", false},
        {"http://a b/", false},
        {"http://a\n/", false},
        {"h/x", false},
        {"http://h:65535/", true},
        {"http://h:99999/", false},
        {"http://h:0/", false},
        {"http://h:/", false},
        {"http://h:80x/", false},
        {"http://[::1]:8080/push", true},
        {"http://[::1]/", true},
        {"http://[::1", false},
        {"http://[::1]x/", false},
        {"http://[]/", false},
        {"http://user:secret@h:8080/", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHttpUrl(c.url), c.ok) << c.url;
}

TEST(HttpUrl, TheCommandLineWinsOverTheEnvironmentAndBadValuesNameTheirSource) {
    // A variable used only for this test keeps real settings out of the result.
    const char* variable = "HOOPDROP_TEST_URL_SETTING";
    unsetenv(variable);
    EXPECT_EQ(ResolveUrlSetting(std::nullopt, "--url", variable), std::nullopt);
    EXPECT_EQ(ResolveUrlSetting("", "--url", variable), std::nullopt);

    setenv(variable, "https://from.env", 1);
    EXPECT_EQ(ResolveUrlSetting(std::nullopt, "--url", variable), "https://from.env");
    // The variable is still set here, so this shows the option winning over it.
    EXPECT_EQ(ResolveUrlSetting("http://from.cli", "--url", variable), "http://from.cli");

    setenv(variable, "from.env", 1);
    try {
        // No option is given, so the message has to start with the variable's name and not
        // "--url".
        ResolveUrlSetting(std::nullopt, "--url", variable);
        ADD_FAILURE() << "a URL without a scheme was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "HOOPDROP_TEST_URL_SETTING: 'from.env' is not an http:// or "
                     "https:// URL with a host");
    }
    unsetenv(variable);
}

}  // namespace
