/*
 * Wraps POSIX file calls for the event folder and turns their failures into IoError, mostly
 * through Fail, which combines the path, the system's reason and a kind chosen by KindOf.
 * AppendText undoes a write that fails part way, and ReadInPieces streams through one fixed
 * buffer. The listing and measuring functions share ForEachFile, which walks the folder and passes
 * on regular files with their times and sizes. FreeBytes and Exists report failure in their result
 * instead of throwing.
 */
#include "analytics/event_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "analytics/io_error.h"
#include "engine/files/entry_time.h"

namespace analytics::files {
namespace {

// ENOENT depends on the call: a creating open lacks the folder, a reading open lacks the file. The
// caller therefore names the kind to use.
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

// Closes the descriptor on every way out of a function, exceptions included. Setting fd to -1
// hands the closing back to the function.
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

bool AppendText(const std::string& path, std::string_view text) {
    bool created = false;
    // Tries an existing file first, so that created can be told apart. O_EXCL in the second open
    // makes success prove that this call made the file, which is what entitles the failure paths
    // to unlink it.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        created = fd >= 0;
    }
    if (fd < 0) Fail("Could not open", path, errno, IoErrorKind::DirectoryNotFound);
    Fd guard{fd};
    // A full disk must not leave a line cut short, nor an empty file behind.
    size_t written = 0;
    // Takes the error by value because unlink, fstat and ftruncate may overwrite errno. A 100-byte
    // file that received 30 of 50 bytes is 130 long and is cut back to 130 - 30 = 100. The sum
    // holds only if nothing else appends to the file meanwhile.
    auto failAndRestore = [&](int error) {
        struct stat st {};
        if (created) {
            ::unlink(path.c_str());
        } else if (written > 0 && ::fstat(fd, &st) == 0 &&
                   ::ftruncate(fd, st.st_size - static_cast<off_t>(written)) != 0) {
            // Nothing more can be done: the reader leaves out a line cut short.
        }
        Fail("Could not write to", path, error, IoErrorKind::DirectoryNotFound);
    };
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Does not return, since Fail throws; a negative n never reaches the addition below.
            failAndRestore(errno);
        }
        // A write may take fewer bytes than asked, so the loop goes on from the first byte not yet
        // written.
        written += static_cast<size_t>(n);
    }
    // Disarmed before the explicit close, because a second close could hit a descriptor number
    // already reused by another thread. The result is checked since a delayed write error can
    // first show up here.
    guard.fd = -1;
    if (::close(fd) != 0) {
        int error = errno;
        if (created) ::unlink(path.c_str());
        Fail("Could not write to", path, error, IoErrorKind::DirectoryNotFound);
    }
    return created;
}

std::uint64_t ReadInPieces(const std::string& path, std::uint64_t maxBytes,
                           const std::function<void(std::string_view)>& piece) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("Could not open", path, errno, IoErrorKind::FileNotFound);
    Fd guard{fd};
    char buf[65536];
    std::uint64_t total = 0;
    while (total < maxBytes) {
        // Keeps the total within maxBytes: with a limit of 100000, a full first read takes 65536
        // bytes and the next asks for at most 34464.
        size_t wanted = static_cast<size_t>(std::min<std::uint64_t>(sizeof buf, maxBytes - total));
        ssize_t n = ::read(fd, buf, wanted);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Could not read", path, errno, IoErrorKind::FileNotFound);
        }
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        // The view points into buf, which the next read overwrites, so the callback must copy
        // whatever it wants to keep.
        piece(std::string_view(buf, static_cast<size_t>(n)));
    }
    return total;
}

void Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Fail("Could not rename", from, errno, IoErrorKind::FileNotFound);
    }
}

std::optional<std::uint64_t> FreeBytes(const std::string& folder) {
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0) return std::nullopt;
    // f_bavail counts blocks of f_frsize bytes. Widening before the multiplication keeps the
    // product in 64 bits even where the fields are narrower.
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

bool Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    // A missing file is an ordinary outcome, reported as false; other errors throw.
    if (errno != ENOENT) Fail("Could not delete", path, errno, IoErrorKind::FileNotFound);
    return false;
}

namespace {

// Calls each for every regular file of the folder whose name accept takes (all when empty).
void ForEachFile(const std::string& folder, const std::function<bool(std::string_view)>& accept,
                 const std::function<void(Listed)>& each) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) Fail("Could not list", folder, errno, IoErrorKind::DirectoryNotFound);
    // This descriptor belongs to dir and is closed by closedir, so it must not be closed
    // separately.
    int dirFd = ::dirfd(dir);
    while (dirent* d = ::readdir(dir)) {
        std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        if (accept && !accept(name)) continue;
        // Nothing: removed since it was listed, or not a file.
        std::optional<engine::files::EntryTime> t =
            engine::files::RegularFileBirthTime(dirFd, d->d_name);
        if (!t) continue;
        std::string path = folder;
        if (!path.empty() && path.back() != '/') path.push_back('/');
        path += name;
        each({{std::string(name), std::move(path), t->bytes}, t->seconds, t->nanoseconds});
    }
    ::closedir(dir);
}

}  // namespace

std::vector<FileEntry> ListOldest(const std::string& folder,
                                  const std::function<bool(std::string_view)>& accept,
                                  size_t maxEntries) {
    // Names are unique within a folder, so the last comparison makes the order total and the
    // result independent of the order in which readdir yields entries.
    auto older = [](const Listed& a, const Listed& b) {
        if (a.seconds != b.seconds) return a.seconds < b.seconds;
        if (a.nanoseconds != b.nanoseconds) return a.nanoseconds < b.nanoseconds;
        return a.entry.name < b.entry.name;
    };
    // A heap with the newest on top: past maxEntries the newest is dropped at once, so the
    // listing holds no more than maxEntries + 1 entries whatever the folder holds.
    std::vector<Listed> listed;
    ForEachFile(folder, accept, [&](Listed file) {
        listed.push_back(std::move(file));
        std::push_heap(listed.begin(), listed.end(), older);
        // With maxEntries 2 and creation times 5, 3 and 4, the third push leaves 5 on top; it is
        // dropped and 3 and 4 remain. A maxEntries of 0 drops each entry right after its push.
        if (listed.size() > maxEntries) {
            std::pop_heap(listed.begin(), listed.end(), older);
            listed.pop_back();
        }
    });
    // Turns the heap into ascending order under older, so the oldest comes first. It needs the
    // heap built with the same comparison.
    std::sort_heap(listed.begin(), listed.end(), older);
    std::vector<FileEntry> result;
    result.reserve(listed.size());
    for (Listed& l : listed)
        result.push_back(std::move(l.entry));
    return result;
}

FolderUsage MeasureFolder(const std::string& folder,
                          const std::function<bool(std::string_view)>& accept) {
    FolderUsage usage;
    ForEachFile(folder, accept, [&](const Listed& file) {
        ++usage.files;
        usage.bytes += file.entry.size;
    });
    return usage;
}

std::vector<FileEntry> ListByCreationTime(const std::string& folder) {
    // An empty accept takes every name, and the largest size_t as limit means no entry is dropped.
    return ListOldest(folder, {}, std::numeric_limits<size_t>::max());
}

bool Exists(const std::string& path) {
    struct stat st {};
    // True for a folder as well as a file. Any failure of stat gives false, not just a missing
    // path.
    return ::stat(path.c_str(), &st) == 0;
}

void CreateFolder(const std::string& folder) {
    std::error_code error;
    // A folder that already exists sets no error, so repeated calls are fine.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw IoError(KindOf(error.value(), IoErrorKind::DirectoryNotFound),
                      "Could not create '" + folder + "': " + error.message());
    }
}

}  // namespace analytics::files
