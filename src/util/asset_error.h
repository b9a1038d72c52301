#pragma once

#include <stdexcept>
#include <string>

/// Designer data that cannot be used. The message names the file, the entry and the reason.
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& entry, const std::string& reason)
        : std::runtime_error(file + ": " + entry + ": " + reason) {}
};
