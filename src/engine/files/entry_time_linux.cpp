/*
 * Asks statx for type, times and size in one call, so they all describe the same file.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include "engine/files/entry_time.h"

namespace engine::files {

std::optional<EntryTime> RegularFileBirthTime(int dirFd, const char* name) {
    struct statx sx {};
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_BTIME | STATX_MTIME | STATX_SIZE, &sx) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(sx.stx_mode)) return std::nullopt;
    // stx_mask tells which fields were really filled in; requesting the birth time does not
    // guarantee it.
    const statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
    return EntryTime{t.tv_sec, t.tv_nsec, sx.stx_size};
}

}  // namespace engine::files
