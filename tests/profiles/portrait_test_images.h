#pragma once

#include <array>
#include <cstdint>
#include <string>

// Small image files built byte by byte, for the portrait checks.
namespace portrait_test {

inline std::string Big32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

inline std::string Chunk(const std::string& type, const std::string& data) {
    return Big32(static_cast<uint32_t>(data.size())) + type + data + Big32(Crc32(type + data));
}

/// A PNG of the given size; the pixel data is a stand-in, the structure is whole.
inline std::string Png(uint32_t width, uint32_t height) {
    std::string header = Big32(width) + Big32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
           Chunk("IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9)) +
           Chunk("IEND", "");
}

/// A JPEG start: SOI, an APP0 segment and a baseline frame header of the given size.
inline std::string Jpeg(uint16_t width, uint16_t height) {
    std::string app0("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    std::string frame("\xFF\xC0\x00\x0B\x08", 5);
    frame += {static_cast<char>(height >> 8),
              static_cast<char>(height),
              static_cast<char>(width >> 8),
              static_cast<char>(width),
              '\x01',
              '\x01',
              '\x11',
              '\x00'};
    return std::string("\xFF\xD8", 2) + app0 + frame + std::string("\xFF\xD9", 2);
}

}  // namespace portrait_test
