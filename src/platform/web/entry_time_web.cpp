#include <fcntl.h>
#include <sys/stat.h>

#include "engine/files/entry_time.h"

namespace engine::files {

// The page's file system keeps no birth time; its event files are never rewritten, only
// appended to while current, so their last change orders them as their birth would.
std::optional<EntryTime> RegularFileBirthTime(int dirFd, const char* name) {
    struct stat st {};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return EntryTime{static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec),
                     static_cast<std::uint64_t>(st.st_size)};
}

}  // namespace engine::files
