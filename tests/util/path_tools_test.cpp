/*
 * Tables of cases check how path parts are joined and how a path is cut back to its folder, with a
 * trace on each row so that a failure names it.
 */
#include "util/path_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PathToolsTest, CombineJoinsInOrder) {
    struct Case {
        std::vector<std::string> paths;
        const char* expected;
    };
    // A part that starts with a slash discards everything before it, so a, /root, c gives /root/c.
    const Case cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b"}, "a/b"},
        {{"a/", "b"}, "a/b"},
        {{"a", "/b"}, "/b"},
        {{"", "b"}, "b"},
        {{"data", "skins", "王.png"}, "data/skins/王.png"},
        {{"a", "/root", "c"}, "/root/c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(PathTools::Combine(c.paths), c.expected);
    }
}

TEST(PathToolsTest, ExtractFolderKeepsTheTrailingSlash) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // A path without a slash comes back whole: c.png stays c.png.
    const Case cases[] = {
        {"a/b/c.png", "a/b/"}, {"c.png", "c.png"}, {"/c.png", "/"},
        {"a/", "a/"},          {"", ""},           {"a//b", "a//"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathTools::ExtractFolder(c.path), c.expected);
    }
}

}  // namespace
