#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

/// A tmpfs of the given size on a fresh folder, unmounted and removed at the end. Mounting needs
/// the right to: tests skip when Mounted() is false.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& size) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hoopdrop-disk-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        std::string options = "size=" + size;
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return path_; }

    /// Writes a file until the disk refuses more.
    void Fill() const {
        int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};
