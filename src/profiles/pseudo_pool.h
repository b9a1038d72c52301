#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// A designer-made list of pseudonyms with a random picker.
class PseudoPool {
public:
    /// The asset's name, shown in log messages.
    std::string name;
    std::vector<std::string> _strings;

    /// A random entry longer than _minCharacterCount and, unless _maxCharacterCount is -1,
    /// shorter than _maxCharacterCount (lengths in UTF-16 units, bounds exclusive). Empty text
    /// with a warning when the bounds are crossed or no entry fits.
    std::string GetRandomString(int _minCharacterCount, int _maxCharacterCount) const;

    /// Reads a pool file: one pseudonym per line, kept as written but for the line break.
    /// The pool's name is the file's stem. Throws AssetError for an unreadable file, an empty
    /// line or a pool with no entry.
    static PseudoPool Load(const std::filesystem::path& file);
};
