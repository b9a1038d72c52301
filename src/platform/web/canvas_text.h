#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/text_anchor.h"
#include "platform/sdl/text_layout.h"

namespace platform::web {

/// Texts drawn by the browser's canvas into white WebGL textures and kept while they are
/// drawn; colour is applied when drawing, so a text and its shadow share a texture. Measures
/// come from the same canvas, so the layout matches what is drawn.
class CanvasText final : public platform::sdl::TextMetrics {
public:
    struct Entry {
        unsigned texture = 0;
        int width = 0;
        int height = 0;
    };

    CanvasText() = default;
    ~CanvasText() override;
    CanvasText(const CanvasText&) = delete;
    CanvasText& operator=(const CanvasText&) = delete;

    /// The texture of the text at the pixel size; nullptr for an empty text.
    const Entry* Get(std::string_view text, int pixelSize, engine::FontStyle style);
    int Measure(std::string_view text, int pixelSize, engine::FontStyle style) override;
    int GetLineSkip(int pixelSize) override;
    int GetLineHeight(int pixelSize) override;
    /// Frees the least recently used textures beyond the pixel budget.
    void EndFrame();

private:
    struct Cached {
        Entry entry;
        std::list<std::string>::iterator order;
    };
    struct LineBox {
        int ascent;
        int descent;
    };

    const LineBox& GetLineBox(int pixelSize);
    static std::string Key(std::string_view text, int pixelSize, engine::FontStyle style);

    std::unordered_map<std::string, Cached> entries_;
    std::list<std::string> recent_;
    std::unordered_map<std::string, int> widths_;
    std::unordered_map<int, LineBox> lineBoxes_;
    size_t pixels_ = 0;
};

}  // namespace platform::web
