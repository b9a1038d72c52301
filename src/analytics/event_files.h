#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analytics::files {

/// One file of a folder listing.
struct FileEntry {
    std::string name;  ///< the file name, without the folder
    std::string path;  ///< the full path
    std::uint64_t size = 0;
};

/// The file operations of the event folder. Each opens and closes what it uses (no handle stays
/// open) and throws IoError on failure.

/// Appends text to the file, creating it when needed; true when it created the file. A write
/// that fails throws and leaves the file as it was: no part of the text, and no empty file.
bool AppendText(const std::string& path, std::string_view text);
/// Hands the file's bytes to piece in order, a bounded piece at a time, up to maxBytes; returns
/// how many were read. Memory stays that of one piece whatever the file's size.
std::uint64_t ReadInPieces(const std::string& path, std::uint64_t maxBytes,
                           const std::function<void(std::string_view)>& piece);
/// Renames the file within its folder, replacing a file of the new name.
void Rename(const std::string& from, const std::string& to);
/// The bytes an unprivileged program can still write on the folder's file system, or nothing
/// when the system does not tell.
std::optional<std::uint64_t> FreeBytes(const std::string& folder);
/// Deletes the file; true when it did, false when the file was already gone.
bool Remove(const std::string& path);
/// Every regular file of the folder (any name) with its size, oldest creation first, ties by name.
/// Creation times come from the file system's birth time, or the modification time where it has
/// none.
std::vector<FileEntry> ListByCreationTime(const std::string& folder);
/// The oldest of the regular files whose name accept takes (every file when it is empty), at
/// most maxEntries of them, in the same order; memory for maxEntries whatever the folder holds.
std::vector<FileEntry> ListOldest(const std::string& folder,
                                  const std::function<bool(std::string_view)>& accept,
                                  size_t maxEntries);
/// How many regular files whose name accept takes the folder holds, and their bytes.
struct FolderUsage {
    int files = 0;
    std::uint64_t bytes = 0;
};
FolderUsage MeasureFolder(const std::string& folder,
                          const std::function<bool(std::string_view)>& accept);
bool Exists(const std::string& path);
/// Creates the folder and its parents when missing.
void CreateFolder(const std::string& folder);

}  // namespace analytics::files
