/*
 * Reads a portrait's size straight from its raw bytes, so that oversized images are refused before
 * the engine decodes pixels. DecodePortrait checks the byte count, picks PngSize or JpegSize by
 * signature, tests the size they report and then calls the engine decoder. Both walkers step an
 * offset over length-prefixed blocks and compare that length with the bytes left before moving on.
 * A refusal travels up as Size::error and leaves as DecodedPortrait::error beside a null sprite.
 */
#include "profiles/portrait_decoder.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

namespace {

// Going through unsigned char keeps bytes from 0x80 up from sign-extending over the higher bits.
// The caller must ensure at + 3 is in range. Bytes 00 00 01 00 give 256.
uint32_t ReadBig32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

uint32_t ReadBig16(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1]));
}

uint32_t Crc32(std::string_view bytes) {
    // Built on the first call; entry n holds byte n after eight shift steps, so the loop below
    // needs one lookup per byte.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

struct Size {
    int width = 0;
    int height = 0;
    std::string error;
};

// Walks every chunk up to IEND, checking lengths and CRCs, and reads the size from IHDR.
Size PngSize(std::string_view bytes) {
    // The signature matched by DecodePortrait fills the first 8 bytes, so size() - at starts at
    // zero or more and cannot wrap.
    size_t at = 8;
    Size size;
    bool first = true;
    while (true) {
        // Length, type and CRC take 4 bytes each, so an empty chunk still needs 12.
        if (bytes.size() - at < 12) return {0, 0, "PNG ends inside a chunk"};
        uint32_t length = ReadBig32(bytes, at);
        // Subtracting from the bytes left, known to be at least 12 here, avoids overflow from
        // adding to a huge length.
        if (length > bytes.size() - at - 12) return {0, 0, "PNG chunk runs past the end"};
        std::string_view type = bytes.substr(at + 4, 4);
        std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
        if (Crc32(typeAndData) != ReadBig32(bytes, at + 8 + length)) {
            return {0, 0, "PNG chunk " + std::string(type) + " fails its CRC"};
        }
        if (first) {
            if (type != "IHDR" || length != 13) return {0, 0, "PNG does not start with IHDR"};
            uint32_t width = ReadBig32(bytes, at + 8);
            uint32_t height = ReadBig32(bytes, at + 12);
            // Keeps the casts to int from turning negative. Zero passes here and is refused by
            // DecodePortrait.
            if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return {0, 0, "PNG size is invalid"};
            size.width = static_cast<int>(width);
            size.height = static_cast<int>(height);
            first = false;
        }
        at += 12 + length;
        if (type == "IEND") return size;
    }
}

// Walks the marker segments up to the first frame header, which holds the size.
Size JpegSize(std::string_view bytes) {
    size_t at = 2;
    while (true) {
        if (bytes.size() - at < 4) return {0, 0, "JPEG ends before its frame header"};
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return {0, 0, "JPEG marker expected"};
        auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        uint32_t length = ReadBig16(bytes, at + 2);
        // The length counts its own two bytes, hence the minimum of 2 and the step of 2 + length
        // to the next marker.
        if (length < 2 || length > bytes.size() - at - 2) {
            return {0, 0, "JPEG segment runs past the end"};
        }
        // C4, C8 and CC lie inside the frame range but do not start a frame.
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8) return {0, 0, "JPEG frame header is too short"};
            // Height is stored before width, after the length field and one precision byte.
            return {static_cast<int>(ReadBig16(bytes, at + 7)),
                    static_cast<int>(ReadBig16(bytes, at + 5)),
                    {}};
        }
        if (marker == 0xD9 || marker == 0xDA) return {0, 0, "JPEG has no frame header"};
        at += 2 + length;
    }
}

}  // namespace

DecodedPortrait DecodePortrait(std::string_view bytes, const PortraitLimits& limits) {
    if (bytes.size() > limits.maxBytes) {
        return {nullptr, "image of " + std::to_string(bytes.size()) +
                             " bytes is over the limit of " + std::to_string(limits.maxBytes)};
    }
    Size size;
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        size = PngSize(bytes);
    } else if (bytes.starts_with("\xFF\xD8\xFF")) {
        size = JpegSize(bytes);
    } else {
        return {nullptr, "not a PNG or JPEG image"};
    }
    if (!size.error.empty()) return {nullptr, size.error};
    if (size.width < 1 || size.height < 1 || size.width > limits.maxSide ||
        size.height > limits.maxSide) {
        return {nullptr, "image size " + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + " is outside 1.." +
                             std::to_string(limits.maxSide)};
    }
    engine::DecodedImage image = engine::Engine::Get().DecodeImage(bytes);
    if (!image.error.empty()) return {nullptr, "cannot decode the image: " + image.error};
    // The limits were tested on the header's size, so this equality is what extends them to the
    // decoded pixels.
    if (image.width != size.width || image.height != size.height) {
        return {nullptr, "image decodes to a size other than its header's"};
    }
    return {
        std::make_shared<engine::Sprite>("portrait", image.width, image.height,
                                         std::move(image.rgba), 100.0f, engine::Vec2{0.5f, 0.5f}),
        {}};
}
