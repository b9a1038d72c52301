#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

/// Makes a folder read-only for this process and the programs it starts, as a read-only disk
/// would. Root writes through permissions, so for root it is a read-only bind mount of the folder
/// on itself in a private mount namespace (gone with the process; it needs a process without
/// threads yet); otherwise the folder loses its write permission. Problem() says why it could
/// not be done, for the test to skip.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        if (geteuid() != 0) {
            std::filesystem::permissions(
                folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                std::filesystem::perm_options::replace);
        } else if (unshare(CLONE_NEWNS) != 0) {
            problem_ = std::string("no private mount namespace: ") + std::strerror(errno);
            return;
        } else if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                   mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            problem_ = std::string("no bind mount: ") + std::strerror(errno);
            return;
        } else {
            mounted_ = true;
            if (mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                      nullptr) != 0) {
                problem_ = std::string("no read-only remount: ") + std::strerror(errno);
                return;
            }
        }
        // Whatever was done, the folder must now refuse a new file.
        std::ofstream probe(folder_ / ".write-probe");
        if (probe) {
            problem_ = "the folder still takes new files";
            std::error_code ignored;
            std::filesystem::remove(folder_ / ".write-probe", ignored);
        }
    }

    ~ReadOnlyFolder() {
        if (mounted_) {
            umount2(folder_.c_str(), MNT_DETACH);
        } else if (geteuid() != 0) {
            std::error_code ignored;
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ignored);
        }
    }

    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    /// Empty once the folder is read-only.
    const std::string& Problem() const { return problem_; }

private:
    std::filesystem::path folder_;
    std::string problem_;
    bool mounted_ = false;
};
