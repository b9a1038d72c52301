#include "engine/files/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// The process id the file holds, or empty when it holds none (its holder may be writing it).
std::string ReadHolder(int fd) {
    char buffer[32];
    ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
    return text;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (errno == EROFS || errno == EACCES || errno == EPERM) return;
        throw std::runtime_error("cannot lock data folder " + folder.string() + ": " +
                                 file.string() + ": " + std::strerror(errno));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        std::string holder = ReadHolder(fd);
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throw std::runtime_error("data folder " + folder.string() +
                                     " is in use by another program" +
                                     (holder.empty() ? "" : " (process " + holder + ")") +
                                     "; only one may write to it at a time");
        }
        throw std::runtime_error("cannot lock data folder " + folder.string() + ": " +
                                 file.string() + ": " + std::strerror(error));
    }
    // A file left by a holder that died still names it: the new holder writes itself over it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    // Closing drops the lock; the file stays, naming a holder that no longer holds it.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
