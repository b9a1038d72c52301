#pragma once

#include <cstdint>
#include <optional>

namespace engine::files {

/// When a regular file of a folder came into being, and its size now.
struct EntryTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::uint64_t bytes = 0;
};

/// The birth time of the regular file `name` in the open folder dirFd (its last change where the
/// file system keeps no birth time: the page's files, written once and then only appended to);
/// nothing when it is gone or is not a regular file. Symbolic links are not followed.
std::optional<EntryTime> RegularFileBirthTime(int dirFd, const char* name);

}  // namespace engine::files
