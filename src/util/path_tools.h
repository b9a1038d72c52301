#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Joining paths and taking their folder part.
class PathTools {
public:
    /// The paths joined in order with the platform's path join (an absolute path restarts
    /// the result); empty text for no paths.
    static std::string Combine(const std::vector<std::string>& paths);
    /// Everything up to and including the last "/" ("a/b/c.png" gives "a/b/"); the path
    /// itself when it has no "/".
    static std::string ExtractFolder(std::string_view path);
};
