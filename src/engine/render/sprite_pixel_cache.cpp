/*
 * Keeps painted pictures on disk, one file each, so that a later start can read them instead of
 * painting again. A cache is tied to a folder and a version; the version picks the subfolder and
 * the key picks the file, both as hashes. Load treats a file that is short, long, damaged or for
 * another request as a miss, so the caller simply paints. The static methods go through one
 * process-wide cache, which may be unset; then loading misses and storing does nothing.
 */
#include "engine/render/sprite_pixel_cache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

// An entry: magic, width, height, key length, the key, the pixels, then the checksum of all
// that comes before it.
constexpr char kMagic[8] = {'h', 'd', 'p', 'i', 'x', 0, 0, 1};
constexpr size_t kHeaderSize = sizeof kMagic + 3 * sizeof(uint32_t);

constexpr uint64_t kChecksumStart = 14695981039346656037ull;

/// FNV-1a over 64-bit words (the tail byte by byte), going on from `hash`: fast enough to check
/// every start.
uint64_t Checksum(const uint8_t* data, size_t size, uint64_t hash = kChecksumStart) {
    constexpr uint64_t kPrime = 1099511628211ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, data + i, 8);
        // Words are taken in the machine's own byte order, as in PutU32, so entries are for the
        // kind of machine that wrote them.
        hash = (hash ^ word) * kPrime;
    }
    for (; i < size; ++i)
        hash = (hash ^ data[i]) * kPrime;
    return hash;
}

std::string Hex(uint64_t value) {
    char text[17];
    // Zero-padded to 16 digits, plus the terminator in text[16].
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

uint64_t HashOf(std::string_view text) {
    return Checksum(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    const size_t at = out.size();
    out.resize(at + 4);
    std::memcpy(out.data() + at, &value, 4);
}

uint32_t GetU32(const uint8_t* at) {
    uint32_t value = 0;
    std::memcpy(&value, at, 4);
    return value;
}

size_t PixelBytes(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

struct Shared {
    std::mutex mutex;
    std::shared_ptr<SpritePixelCache> cache;
};

Shared& SharedState() {
    static Shared shared;
    return shared;
}

// Returns a copy of the pointer, so a cache in use lives on when SetShared replaces it, and file
// work happens outside the lock.
std::shared_ptr<SpritePixelCache> SharedCache() {
    Shared& shared = SharedState();
    std::lock_guard lock(shared.mutex);
    return shared.cache;
}

}  // namespace

SpritePixelCache::SpritePixelCache(std::filesystem::path folder, std::string version)
    : folder_(std::move(folder)), version_(std::move(version)) {}

// Two keys with one hash would share a file; the full key stored in the entry lets Load tell them
// apart.
std::filesystem::path SpritePixelCache::PathOf(std::string_view key) const {
    return folder_ / Hex(HashOf(version_)) / (Hex(HashOf(key)) + ".px");
}

std::optional<std::vector<uint8_t>> SpritePixelCache::Load(std::string_view key, int width,
                                                           int height) const {
    // Checked before PixelBytes, where a negative size would turn into a huge one.
    if (width <= 0 || height <= 0) return std::nullopt;
    // The header and key, then the pixels straight into the picture, then the checksum; one
    // byte more than an entry of this size holds tells a longer file apart.
    std::vector<uint8_t> head(kHeaderSize + key.size());
    std::vector<uint8_t> pixels(PixelBytes(width, height));
    uint8_t tail[sizeof(uint64_t) + 1];
    std::FILE* file = std::fopen(PathOf(key).c_str(), "rb");
    if (!file) return std::nullopt;
    // The reads run in file order and stop at the first short one. For key "library/ball" at 128 x
    // 128 they want 32, 65536 and 8 bytes.
    bool whole = std::fread(head.data(), 1, head.size(), file) == head.size() &&
                 std::fread(pixels.data(), 1, pixels.size(), file) == pixels.size() &&
                 std::fread(tail, 1, sizeof tail, file) == sizeof(uint64_t);
    std::fclose(file);
    if (!whole) return std::nullopt;
    const uint8_t* at = head.data();
    if (std::memcmp(at, kMagic, sizeof kMagic) != 0) return std::nullopt;
    at += sizeof kMagic;
    if (GetU32(at) != static_cast<uint32_t>(width) ||
        GetU32(at + 4) != static_cast<uint32_t>(height) ||
        GetU32(at + 8) != static_cast<uint32_t>(key.size()) ||
        std::memcmp(at + 12, key.data(), key.size()) != 0) {
        return std::nullopt;
    }
    uint64_t stored = 0;
    std::memcpy(&stored, tail, sizeof stored);
    if (stored != Checksum(pixels.data(), pixels.size(), Checksum(head.data(), head.size()))) {
        return std::nullopt;
    }
    return pixels;
}

bool SpritePixelCache::Store(std::string_view key, int width, int height,
                             const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != PixelBytes(width, height)) return false;
    std::error_code error;
    const std::filesystem::path path = PathOf(key);
    // Runs at the first Store of this cache object that gets past the size check. Everything in
    // folder_ but the current version's subfolder is up for deletion, so the folder must belong to
    // the cache alone.
    std::call_once(pruneOnce_, [&] {
        // Entries painted by other code are never read again.
        for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
            if (item.path() != path.parent_path()) std::filesystem::remove_all(item.path(), error);
        }
    });
    std::filesystem::create_directories(path.parent_path(), error);
    std::vector<uint8_t> entry(kMagic, kMagic + sizeof kMagic);
    entry.reserve(kHeaderSize + key.size() + rgba.size() + sizeof(uint64_t));
    PutU32(entry, static_cast<uint32_t>(width));
    PutU32(entry, static_cast<uint32_t>(height));
    PutU32(entry, static_cast<uint32_t>(key.size()));
    entry.insert(entry.end(), key.begin(), key.end());
    entry.insert(entry.end(), rgba.begin(), rgba.end());
    const size_t headSize = kHeaderSize + key.size();
    // The head and the pixels are hashed as two pieces, as in Load. One pass would group the bytes
    // into other words whenever the head's length is not a multiple of 8, such as 33 for
    // "library/white", and Load would then refuse the entry.
    const uint64_t checksum = Checksum(entry.data() + headSize, entry.size() - headSize,
                                       Checksum(entry.data(), headSize));
    const size_t at = entry.size();
    entry.resize(at + sizeof checksum);
    std::memcpy(entry.data() + at, &checksum, sizeof checksum);
    // Written whole under another name, then renamed: a reader never sees half an entry.
    std::filesystem::path temporary = path;
    // The process id keeps two processes from writing the same temporary file, and staying in the
    // same folder lets the rename replace the entry in one step.
    temporary += ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(entry.data()),
                  static_cast<std::streamsize>(entry.size()));
        if (!out.good()) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // rename clears error on success, so earlier failures do not count here.
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

void SpritePixelCache::SetShared(std::unique_ptr<SpritePixelCache> cache) {
    Shared& shared = SharedState();
    std::lock_guard lock(shared.mutex);
    // A null cache turns sharing off.
    shared.cache = std::move(cache);
}

bool SpritePixelCache::HasShared() {
    return SharedCache() != nullptr;
}

std::optional<std::vector<uint8_t>> SpritePixelCache::LoadShared(std::string_view key, int width,
                                                                 int height) {
    std::shared_ptr<SpritePixelCache> cache = SharedCache();
    return cache ? cache->Load(key, width, height) : std::nullopt;
}

void SpritePixelCache::StoreShared(std::string_view key, int width, int height,
                                   const std::vector<uint8_t>& rgba) {
    std::shared_ptr<SpritePixelCache> cache = SharedCache();
    // A failed store is ignored: the picture can be painted again another time.
    if (cache) cache->Store(key, width, height, rgba);
}

}  // namespace engine
