#pragma once

#include <filesystem>

namespace engine {

/// Keeps a second program from writing to the same data folder: an exclusive advisory lock on
/// "<folder>/hoopdrop.lock", a file that holds the holder's process id for the message of the
/// others. The system drops the lock when its holder ends, so a file left by a process that died
/// is taken over.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "hoopdrop.lock";

    /// Takes the lock at once or throws std::runtime_error naming the folder and, when the file
    /// tells it, the holder's process id. In a folder that takes no new file (read-only) nothing
    /// can be written either: the lock is then not held.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
