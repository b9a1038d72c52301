#pragma once

#include <filesystem>
#include <optional>

namespace engine {

/// The folder of the designer data: the requested one (--assets-dir), else $HOOPDROP_ASSETS,
/// else the first of <program folder>/../share/hoopdrop (an installed game) and
/// <program folder>/../assets (a build folder inside the source tree) that holds the data.
/// Throws std::runtime_error naming the folder that is missing, or every place looked at.
std::filesystem::path ResolveAssetsFolder(const std::optional<std::filesystem::path>& requested,
                                          const std::filesystem::path& program);

/// The running program's file (/proc/self/exe), else fallback (argv[0]).
std::filesystem::path ProgramPath(const std::filesystem::path& fallback);

}  // namespace engine
