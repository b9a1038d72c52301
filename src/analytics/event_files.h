#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace analytics::files {

/// One file of a folder listing.
struct FileEntry {
    std::string name;  ///< the file name, without the folder
    std::string path;  ///< the full path
};

/// The file operations of the event folder. Each opens and closes what it uses (no handle stays
/// open) and throws IoError on failure.

/// Appends text to the file, creating it when needed. A write that fails part-way throws.
void AppendText(const std::string& path, std::string_view text);
/// The whole content of the file.
std::string ReadAll(const std::string& path);
/// Deletes the file; a file that is already gone is not an error.
void Remove(const std::string& path);
/// Every regular file of the folder (any name), oldest creation first, ties by name. Creation
/// times come from the file system's birth time, or the modification time where it has none.
std::vector<FileEntry> ListByCreationTime(const std::string& folder);
bool Exists(const std::string& path);
/// Creates the folder and its parents when missing.
void CreateFolder(const std::string& folder);

}  // namespace analytics::files
