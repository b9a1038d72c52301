#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Painted sprite pixels kept in files between runs, so a start shows its pictures without
/// painting them again. An entry is found by its key (what decides the pixels: the picture's
/// recipe and its data) and the cache's version (the code that paints); one file per entry,
/// its size and checksum checked on reading, so a damaged or foreign file is a miss.
class SpritePixelCache {
public:
    /// Entries in `folder` (made when first written), of the painting code `version`.
    SpritePixelCache(std::filesystem::path folder, std::string version);

    /// The pixels stored under `key`, when the entry is whole and of that size.
    std::optional<std::vector<uint8_t>> Load(std::string_view key, int width, int height) const;
    /// Stores the pixels (width * height * 4 bytes) under `key`; false when it cannot (the
    /// folder cannot be written). The first store also removes entries of other versions.
    bool Store(std::string_view key, int width, int height, const std::vector<uint8_t>& rgba);

    /// The entry's file.
    std::filesystem::path PathOf(std::string_view key) const;

    /// The cache deferred sprites with a key use: none until set; nullptr sets none.
    static void SetShared(std::unique_ptr<SpritePixelCache> cache);
    static bool HasShared();
    static std::optional<std::vector<uint8_t>> LoadShared(std::string_view key, int width,
                                                          int height);
    static void StoreShared(std::string_view key, int width, int height,
                            const std::vector<uint8_t>& rgba);

private:
    std::filesystem::path folder_;
    std::string version_;
    std::once_flag pruneOnce_;
};

}  // namespace engine
