#include "analytics/event_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "analytics/io_error.h"
#include "engine/files/entry_time.h"

namespace analytics::files {
namespace {

IoErrorKind KindOf(int error, IoErrorKind whenMissing) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return IoErrorKind::AccessDenied;
        case ENOENT:
            return whenMissing;
        default:
            return IoErrorKind::Other;
    }
}

[[noreturn]] void Fail(std::string_view what, const std::string& path, int error,
                       IoErrorKind whenMissing) {
    throw IoError(KindOf(error, whenMissing),
                  std::string(what) + " '" + path + "': " + std::strerror(error));
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

struct Listed {
    FileEntry entry;
    std::int64_t seconds;
    std::int64_t nanoseconds;
};

}  // namespace

void AppendText(const std::string& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) Fail("Could not open", path, errno, IoErrorKind::DirectoryNotFound);
    Fd guard{fd};
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("Could not write to", path, errno, IoErrorKind::DirectoryNotFound);
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    guard.fd = -1;
    if (::close(fd) != 0) Fail("Could not write to", path, errno, IoErrorKind::DirectoryNotFound);
}

std::string ReadAll(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("Could not open", path, errno, IoErrorKind::FileNotFound);
    Fd guard{fd};
    std::string content;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) content.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Could not read", path, errno, IoErrorKind::FileNotFound);
        }
        if (n == 0) break;
        content.append(buf, static_cast<size_t>(n));
    }
    return content;
}

void Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail("Could not delete", path, errno, IoErrorKind::FileNotFound);
    }
}

std::vector<FileEntry> ListByCreationTime(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) Fail("Could not list", folder, errno, IoErrorKind::DirectoryNotFound);
    std::vector<Listed> listed;
    int dirFd = ::dirfd(dir);
    while (dirent* d = ::readdir(dir)) {
        std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        // Nothing: removed since it was listed, or not a file.
        std::optional<engine::files::EntryTime> t =
            engine::files::RegularFileBirthTime(dirFd, d->d_name);
        if (!t) continue;
        std::string path = folder;
        if (!path.empty() && path.back() != '/') path.push_back('/');
        path += name;
        listed.push_back({{std::string(name), std::move(path)}, t->seconds, t->nanoseconds});
    }
    ::closedir(dir);
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        if (a.seconds != b.seconds) return a.seconds < b.seconds;
        if (a.nanoseconds != b.nanoseconds) return a.nanoseconds < b.nanoseconds;
        return a.entry.name < b.entry.name;
    });
    std::vector<FileEntry> result;
    result.reserve(listed.size());
    for (Listed& l : listed)
        result.push_back(std::move(l.entry));
    return result;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

void CreateFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw IoError(KindOf(error.value(), IoErrorKind::DirectoryNotFound),
                      "Could not create '" + folder + "': " + error.message());
    }
}

}  // namespace analytics::files
