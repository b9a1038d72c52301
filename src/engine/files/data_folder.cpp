/*
 * Chooses the data folder and either creates it or only checks it. Both public functions pick the
 * same path, the request first and the per-user default otherwise, so a reader looks where a
 * writer stored. Both return an absolute path, which stays valid if the working directory changes
 * later.
 */
#include "engine/files/data_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset and falls through to HOME.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "hoopdrop";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "hoopdrop";
    throw std::runtime_error(
        "no data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& requested) {
    std::filesystem::path folder = requested ? *requested : DefaultDataFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that is already there is no error for create_directories, so its result is ignored
    // and is_directory decides.
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("cannot use data folder " + folder.string() + ": " +
                                 (error ? error.message() : "not a folder"));
    }
    return std::filesystem::absolute(folder);
}

std::filesystem::path FindDataFolder(const std::optional<std::filesystem::path>& requested) {
    std::filesystem::path folder = requested ? *requested : DefaultDataFolder();
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) {
        // A status that could not be read also lands here, for example when permission is denied;
        // the system's reason then replaces the claim that nothing was stored.
        throw std::runtime_error("no data folder " + folder.string() +
                                 (error && error != std::errc::no_such_file_or_directory
                                      ? ": " + error.message()
                                      : ": it does not exist (nothing has been stored there)"));
    }
    if (!std::filesystem::is_directory(status)) {
        throw std::runtime_error("cannot use data folder " + folder.string() + ": not a folder");
    }
    return std::filesystem::absolute(folder);
}

}  // namespace engine
