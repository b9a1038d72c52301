/*
 * Builds PNG and JPEG bytes in memory, so tests need no image assets and can break one property at
 * a time. Png() assembles chunks whose lengths, CRCs and zlib checksum are all computed, and it
 * stores pixels uncompressed, so no deflate encoder is needed. PngWithBrokenPixels() and Jpeg()
 * have readable headers but no decodable picture, which separates header checks from real
 * decoding. ReadableImages() pairs the good pictures with the size and colour tolerance to expect.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Small image files built byte by byte, for the portrait checks.
namespace portrait_test {

// Most significant byte first, as PNG stores its integers: 4 becomes 00 00 00 04.
inline std::string Big32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The CRC-32 that PNG uses, computed bit by bit with the reflected polynomial. For the four
// letters "IEND" it gives 0xAE426082.
inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    // Unsigned, because a negative char would be sign-extended and flip the upper bits of crc.
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// The length counts the data alone, while the CRC covers type and data. The type must be four
// characters; empty data gives a 12-byte chunk.
inline std::string Chunk(const std::string& type, const std::string& data) {
    return Big32(static_cast<uint32_t>(data.size())) + type + data + Big32(Crc32(type + data));
}

// Deflate stores block lengths low byte first, the reverse of Big32: 264 becomes 08 01.
inline std::string Little16(uint16_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8)};
}

/// A zlib stream of stored (uncompressed) deflate blocks.
inline std::string StoredZlib(const std::string& data) {
    // The two-byte zlib header; read as a big-endian number it must be a multiple of 31, and
    // 0x7801 is 31 * 991.
    std::string out("\x78\x01", 2);
    size_t at = 0;
    // The body runs once even for empty data, because the stream needs a final block. Png() with a
    // zero width relies on this.
    do {
        // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and
        // 4465, with only the second marked last.
        auto length = static_cast<uint16_t>(std::min<size_t>(65535, data.size() - at));
        bool last = at + length == data.size();
        // Bit 0 marks the final block and the next two bits, left zero, mean "stored". The rest of
        // the byte is padding, so each block starts on a byte boundary.
        out += static_cast<char>(last ? 1 : 0);
        // The length is followed by its complement, which a decoder compares before it copies the
        // block.
        out += Little16(length) + Little16(static_cast<uint16_t>(~length));
        out += data.substr(at, length);
        at += length;
    } while (at < data.size());
    // Adler-32 of the uncompressed data. For the single byte "a" (97) both sums are 98 and the
    // result is 0x00620062. Unlike the block lengths it is written high byte first.
    uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return out + Big32(b << 16 | a);
}

/// The colour every pixel of Png() has.
constexpr std::array<uint8_t, 4> kPngColor = {0x20, 0x80, 0xC0, 0xFF};

/// An RGBA PNG of the given size filled with kPngColor.
inline std::string Png(uint32_t width, uint32_t height) {
    // After the size come 8 bits per channel, colour type 6 (RGBA), and zeros for compression,
    // filter and interlace. The explicit length 5 keeps those zero bytes in the string.
    std::string header = Big32(width) + Big32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::string rows;
    // A zero width or height leaves no rows at all, yet the chunks around them stay well formed.
    for (uint32_t y = 0; y < height && width > 0; ++y) {
        rows += '\0';  // no filter
        for (uint32_t x = 0; x < width; ++x)
            rows.append(reinterpret_cast<const char*>(kPngColor.data()), 4);
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
           Chunk("IDAT", StoredZlib(rows)) + Chunk("IEND", "");
}

/// A PNG whose chunks are all well formed but whose pixel data does not inflate.
inline std::string PngWithBrokenPixels(uint32_t width, uint32_t height) {
    std::string header = Big32(width) + Big32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    // The data starts with a valid zlib header. The space after it reads as a stored block, but
    // the following "no" and "t " are not a length and its complement, so inflating fails.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
           Chunk("IDAT", "\x78\x9c not deflate at all") + Chunk("IEND", "");
}

/// A JPEG start: SOI, an APP0 segment and a baseline frame header of the given size.
inline std::string Jpeg(uint16_t width, uint16_t height) {
    // The segment length 0x0010 counts its own two bytes but not the marker: 16 + 2 gives the 18
    // bytes here.
    std::string app0("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    // Length 11 covers itself, the precision of 8 bits, the size, and one component of three
    // bytes.
    std::string frame("\xFF\xC0\x00\x0B\x08", 5);
    // JPEG puts the height before the width, both high byte first: 500 becomes 01 F4.
    frame += {static_cast<char>(height >> 8),
              static_cast<char>(height),
              static_cast<char>(width >> 8),
              static_cast<char>(width),
              '\x01',
              '\x01',
              '\x11',
              '\x00'};
    // The end marker follows directly, with no tables and no scan, so the size can be read but
    // there is nothing to decode.
    return std::string("\xFF\xD8", 2) + app0 + frame + std::string("\xFF\xD9", 2);
}

/// A 5x2 baseline JPEG filled with kPngColor (as near as JPEG keeps it), written by an image
/// library at quality 90.
inline std::string Jpeg5x2() {
    static const char bytes[] =
        "\xFF\xD8\xFF\xE0\x00\x10\x4A\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xDB"
        "\x00\x43\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03\x03\x04\x03\x03\x04\x05\x08\x05\x05\x04"
        "\x04\x05\x0A\x07\x07\x06\x08\x0C\x0A\x0C\x0C\x0B\x0A\x0B\x0B\x0D\x0E\x12\x10\x0D\x0E\x11"
        "\x0E\x0B\x0B\x10\x16\x10\x11\x13\x14\x15\x15\x15\x0C\x0F\x17\x18\x16\x14\x18\x12\x14\x15"
        "\x14\xFF\xDB\x00\x43\x01\x03\x04\x04\x05\x04\x05\x09\x05\x05\x09\x14\x0D\x0B\x0D\x14\x14"
        "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
        "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
        "\x14\x14\x14\x14\xFF\xC0\x00\x11\x08\x00\x02\x00\x05\x03\x01\x22\x00\x02\x11\x01\x03\x11"
        "\x01\xFF\xC4\x00\x1F\x00\x00\x01\x05\x01\x01\x01\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\xFF\xC4\x00\xB5\x10\x00\x02\x01\x03\x03"
        "\x02\x04\x03\x05\x05\x04\x04\x00\x00\x01\x7D\x01\x02\x03\x00\x04\x11\x05\x12\x21\x31\x41"
        "\x06\x13\x51\x61\x07\x22\x71\x14\x32\x81\x91\xA1\x08\x23\x42\xB1\xC1\x15\x52\xD1\xF0\x24"
        "\x33\x62\x72\x82\x09\x0A\x16\x17\x18\x19\x1A\x25\x26\x27\x28\x29\x2A\x34\x35\x36\x37\x38"
        "\x39\x3A\x43\x44\x45\x46\x47\x48\x49\x4A\x53\x54\x55\x56\x57\x58\x59\x5A\x63\x64\x65\x66"
        "\x67\x68\x69\x6A\x73\x74\x75\x76\x77\x78\x79\x7A\x83\x84\x85\x86\x87\x88\x89\x8A\x92\x93"
        "\x94\x95\x96\x97\x98\x99\x9A\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xB2\xB3\xB4\xB5\xB6\xB7"
        "\xB8\xB9\xBA\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xE1"
        "\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFF\xC4\x00"
        "\x1F\x01\x00\x03\x01\x01\x01\x01\x01\x01\x01\x01\x01\x00\x00\x00\x00\x00\x00\x01\x02\x03"
        "\x04\x05\x06\x07\x08\x09\x0A\x0B\xFF\xC4\x00\xB5\x11\x00\x02\x01\x02\x04\x04\x03\x04\x07"
        "\x05\x04\x04\x00\x01\x02\x77\x00\x01\x02\x03\x11\x04\x05\x21\x31\x06\x12\x41\x51\x07\x61"
        "\x71\x13\x22\x32\x81\x08\x14\x42\x91\xA1\xB1\xC1\x09\x23\x33\x52\xF0\x15\x62\x72\xD1\x0A"
        "\x16\x24\x34\xE1\x25\xF1\x17\x18\x19\x1A\x26\x27\x28\x29\x2A\x35\x36\x37\x38\x39\x3A\x43"
        "\x44\x45\x46\x47\x48\x49\x4A\x53\x54\x55\x56\x57\x58\x59\x5A\x63\x64\x65\x66\x67\x68\x69"
        "\x6A\x73\x74\x75\x76\x77\x78\x79\x7A\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x92\x93\x94\x95"
        "\x96\x97\x98\x99\x9A\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9"
        "\xBA\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xE2\xE3\xE4"
        "\xE5\xE6\xE7\xE8\xE9\xEA\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFF\xDA\x00\x0C\x03\x01\x00"
        "\x02\x11\x03\x11\x00\x3F\x00\xE1\xE8\xA2\x8A\xFE\x80\x3F\x9C\x8F\xFF\xD9";
    // The size is passed because the bytes contain zeros: a plain C string would end after the
    // first four. The - 1 drops the literal's own terminator.
    return std::string(bytes, sizeof bytes - 1);
}

/// A picture a decoder must read, and what it must come out as: every pixel kPngColor.
struct DecodeCase {
    const char* what;
    std::string bytes;
    int width;
    int height;
    // Largest difference allowed for each channel byte.
    int tolerance;  // JPEG is lossy
};

/// The PNG and the JPEG every decoder must read.
inline std::vector<DecodeCase> ReadableImages() {
    return {{"png", Png(4, 3), 4, 3, 0}, {"jpeg", Jpeg5x2(), 5, 2, 6}};
}

}  // namespace portrait_test
