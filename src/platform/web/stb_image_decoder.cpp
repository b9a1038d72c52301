/*
 * Decodes PNG or JPEG bytes in memory to RGBA pixels. The header is read first, so the side limit
 * is checked before memory is spent on pixels. A failure returns early with error set and no size
 * or pixels filled in.
 */
#include "platform/web/stb_image_decoder.h"

#include <climits>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

namespace platform::web {

engine::DecodedImage DecodeImageBytes(std::string_view bytes) {
    engine::DecodedImage image;
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        image.error = "the image file is too large";
        return image;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        image.error = std::string("not an image the page can read: ") + stbi_failure_reason();
        return image;
    }
    if (width > kMaxDecodedSide || height > kMaxDecodedSide) {
        image.error = "the image is " + std::to_string(width) + "x" + std::to_string(height) +
                      " pixels, more than " + std::to_string(kMaxDecodedSide) + " a side";
        return image;
    }
    // The final 4 asks for four channels whatever the file holds, which is why the copy below
    // counts width * height * 4 bytes: at most 4096 * 4096 * 4 = 67108864.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        image.error = std::string("the image cannot be decoded: ") + stbi_failure_reason();
        return image;
    }
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels,
                      pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace platform::web
