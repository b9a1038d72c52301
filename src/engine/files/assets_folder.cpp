/*
 * Finds the folder with the game's data by probing for a marker file. An explicit request wins
 * over the environment variable, and whichever is used is final: if it fails the check, the search
 * throws instead of trying the next source. Only when neither is given are the folders near the
 * program tried, in order.
 */
#include "engine/files/assets_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// Every assets folder has it; a folder without it is some other "assets".
constexpr const char* kMarkerFile = "features.json";

bool HoldsAssets(const std::filesystem::path& folder) {
    // With an error_code a missing or unreadable path counts as false, so the search moves on to
    // the next candidate instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / kMarkerFile, error);
}

std::filesystem::path Checked(const std::filesystem::path& folder, const std::string& origin) {
    if (!HoldsAssets(folder)) {
        throw std::runtime_error("no game data in " + folder.string() + " (" + origin +
                                 "): it has no " + kMarkerFile);
    }
    return std::filesystem::absolute(folder);
}

}  // namespace

std::filesystem::path ResolveAssetsFolder(const std::optional<std::filesystem::path>& requested,
                                          const std::filesystem::path& program) {
    if (requested) return Checked(*requested, "--assets-dir");
    const char* variable = std::getenv("HOOPDROP_ASSETS");
    if (variable && *variable) return Checked(variable, "HOOPDROP_ASSETS");

    // For a program at /opt/game/bin/hoopdrop the candidates are /opt/game/bin/../share/hoopdrop
    // and /opt/game/bin/../assets; lexically_normal folds the first into /opt/game/share/hoopdrop.
    const std::filesystem::path programFolder = program.parent_path();
    const std::vector<std::filesystem::path> candidates = {
        programFolder / ".." / "share" / "hoopdrop",
        programFolder / ".." / "assets",
    };
    std::string looked;
    for (const std::filesystem::path& candidate : candidates) {
        if (HoldsAssets(candidate)) return std::filesystem::absolute(candidate).lexically_normal();
        looked += (looked.empty() ? "" : ", ") + candidate.lexically_normal().string();
    }
    throw std::runtime_error("no game data found (looked in " + looked +
                             "); use --assets-dir or HOOPDROP_ASSETS");
}

std::filesystem::path ProgramPath(const std::filesystem::path& fallback) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where /proc cannot be read, the fallback is made absolute against the current working
    // directory.
    if (!error && !self.empty()) return self;
    return std::filesystem::absolute(fallback, error);
}

}  // namespace engine
