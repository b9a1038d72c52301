/*
 * Keeps canvas-drawn texts as GL textures and remembers their widths, both looked up by text, size
 * and style. Get moves a text to the front of the recent list or has the page draw it into a new
 * texture; EndFrame frees from the back of that list. Sizes come back from the page as two numbers
 * packed into one int. The map and the list refer to each other, so they must change together.
 */
#include "platform/web/canvas_text.h"

#include <GLES2/gl2.h>

#include "platform/web/page_calls.h"

namespace platform::web {

namespace {
// Counted in pixels, not bytes: 4,194,304 of them, or 64 textures of 1024 by 64.
constexpr size_t kPixelBudget = 4u << 20;
constexpr size_t kMeasuredLimit = 4096;
}  // namespace

CanvasText::~CanvasText() {
    for (auto& [key, cached] : entries_)
        glDeleteTextures(1, &cached.entry.texture);
}

// The numbers come first, so colons in the text cannot confuse the key: "12:30" at size 24 and
// style 0 is "24:0:12:30".
std::string CanvasText::Key(std::string_view text, int pixelSize, engine::FontStyle style) {
    std::string key =
        std::to_string(pixelSize) + ":" + std::to_string(static_cast<int>(style)) + ":";
    key.append(text);
    return key;
}

const CanvasText::LineBox& CanvasText::GetLineBox(int pixelSize) {
    auto [it, inserted] = lineBoxes_.try_emplace(pixelSize, LineBox{0, 0});
    if (inserted) {
        // Ascent is in the upper 16 bits, descent in the lower: 19 and 5 arrive as 1245189.
        int packed = hoopdrop_text_line_box(pixelSize);
        it->second = {packed / 65536, packed % 65536};
    }
    return it->second;
}

int CanvasText::GetLineSkip(int pixelSize) {
    // The subset keeps WenQuanYi's metrics, whose line gap is nil: one line box per line.
    return GetLineHeight(pixelSize);
}

int CanvasText::GetLineHeight(int pixelSize) {
    const LineBox& box = GetLineBox(pixelSize);
    return box.ascent + box.descent;
}

int CanvasText::Measure(std::string_view text, int pixelSize, engine::FontStyle style) {
    if (text.empty()) return 0;
    std::string key = Key(text, pixelSize, style);
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    // Widths can be measured again, so the whole map is dropped instead of tracking which are old.
    if (widths_.size() >= kMeasuredLimit) widths_.clear();
    // A string_view need not end in a zero, which c_str() guarantees.
    std::string copy(text);
    int width = hoopdrop_text_measure(copy.c_str(), pixelSize, static_cast<int>(style));
    widths_.emplace(std::move(key), width);
    return width;
}

const CanvasText::Entry* CanvasText::Get(std::string_view text, int pixelSize,
                                         engine::FontStyle style) {
    if (text.empty()) return nullptr;
    std::string key = Key(text, pixelSize, style);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Splicing moves the node itself, so the stored `order` iterator stays valid. The returned
        // pointer also survives later inserts, until EndFrame erases the entry.
        recent_.splice(recent_.begin(), recent_, it->second.order);
        return &it->second.entry;
    }
    const LineBox& box = GetLineBox(pixelSize);
    Entry entry;
    glGenTextures(1, &entry.texture);
    std::string copy(text);
    int packed =
        hoopdrop_text_upload(entry.texture, copy.c_str(), pixelSize, static_cast<int>(style),
                             box.ascent + box.descent, box.ascent);
    entry.width = packed / 65536;
    entry.height = packed % 65536;
    // These act on the bound texture, so they rely on the upload leaving the new one bound.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pixels_ += static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height);
    // The list takes a copy of the key before the map moves it away.
    recent_.push_front(key);
    auto [placed, inserted] = entries_.emplace(std::move(key), Cached{entry, recent_.begin()});
    return &placed->second.entry;
}

// Call it once the frame's drawing is done, as it invalidates pointers that Get handed out.
void CanvasText::EndFrame() {
    // The most recent text always stays, even when it alone is over the budget.
    while (pixels_ > kPixelBudget && recent_.size() > 1) {
        auto it = entries_.find(recent_.back());
        recent_.pop_back();
        if (it == entries_.end()) continue;
        pixels_ -= static_cast<size_t>(it->second.entry.width) *
                   static_cast<size_t>(it->second.entry.height);
        glDeleteTextures(1, &it->second.entry.texture);
        entries_.erase(it);
    }
}

}  // namespace platform::web
