#pragma once

#include <filesystem>
#include <optional>

namespace engine {

/// The application's writable data folder: the requested one, else the per-user folder of the
/// platform's rule ($XDG_DATA_HOME/hoopdrop, else ~/.local/share/hoopdrop). Created when
/// missing; throws std::runtime_error saying which folder could not be made.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& requested);

/// The same folder for reading only: never created. Throws std::runtime_error naming the folder
/// when it does not exist or is not a folder.
std::filesystem::path FindDataFolder(const std::optional<std::filesystem::path>& requested);

}  // namespace engine
