/*
 * Joins paths through std::filesystem, but finds the folder part by plain text search.
 */
#include "util/path_tools.h"

#include <filesystem>

std::string PathTools::Combine(const std::vector<std::string>& paths) {
    // A lone path comes back unchanged, without passing through std::filesystem.
    if (paths.size() == 1) return paths.front();
    std::filesystem::path joined;
    for (const std::string& path : paths)
        joined /= path;
    return joined.string();
}

std::string PathTools::ExtractFolder(std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::string(path);
    return std::string(path.substr(0, slash + 1));
}
