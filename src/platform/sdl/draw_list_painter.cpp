#include "platform/sdl/draw_list_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"

namespace platform::sdl {

namespace {

static_assert(sizeof(SDL_Vertex) == sizeof(engine::DrawVertex));
static_assert(offsetof(SDL_Vertex, color) == offsetof(engine::DrawVertex, r));
static_assert(offsetof(SDL_Vertex, tex_coord) == offsetof(engine::DrawVertex, u));

constexpr int kLayoutIdleFrames = 300;

Uint8 ToByte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_BlendMode ToSdl(engine::BlendMode blend) {
    return blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

template <class T>
void AppendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

DrawListPainter::DrawListPainter(SDL_Renderer* renderer, const std::filesystem::path& fontPath)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, fontPath) {
    white_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 white = 0xffffffff;
        SDL_UpdateTexture(white_, nullptr, &white, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_ADD);
    }
}

DrawListPainter::~DrawListPainter() {
    if (white_) SDL_DestroyTexture(white_);
}

void DrawListPainter::Draw(const engine::DrawList& list) {
    for (const engine::DrawCommand& command : list.commands) {
        SetClip(command.clip);
        switch (command.type) {
            case engine::DrawCommandType::Clear: {
                const engine::Color& c = command.clearColor;
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b),
                                       ToByte(c.a));
                SDL_RenderFillRect(renderer_, nullptr);
                break;
            }
            case engine::DrawCommandType::Geometry:
                DrawGeometry(list, command);
                break;
            case engine::DrawCommandType::Text:
                if (command.textIndex >= 0 &&
                    static_cast<size_t>(command.textIndex) < list.texts.size()) {
                    DrawText(list.texts[static_cast<size_t>(command.textIndex)]);
                }
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    sprites_.EndFrame();
    SweepLayouts();
}

void DrawListPainter::SetClip(const engine::PixelRect& clip) {
    // Whole pixels that the rectangle covers; the list's clips are viewports and the screen.
    int left = static_cast<int>(std::floor(clip.x));
    int top = static_cast<int>(std::floor(clip.y));
    int right = static_cast<int>(std::ceil(clip.x + clip.width));
    int bottom = static_cast<int>(std::ceil(clip.y + clip.height));
    SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void DrawListPainter::DrawGeometry(const engine::DrawList& list,
                                   const engine::DrawCommand& command) {
    if (command.indexCount <= 0 || command.firstIndex < 0 ||
        static_cast<size_t>(command.firstIndex + command.indexCount) > list.indices.size()) {
        return;
    }
    SDL_Texture* texture = command.texture ? sprites_.Get(*command.texture) : nullptr;
    if (command.texture && !texture) return;
    SDL_BlendMode blend = ToSdl(command.blend);
    // The software renderer fills an untextured quad as a rectangle without additive blending;
    // a white texture keeps it on the path that blends.
    if (!texture && blend == SDL_BLENDMODE_ADD) texture = white_;
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    // Only this command's vertices go to SDL, which checks every vertex it is given.
    const int* indices = list.indices.data() + command.firstIndex;
    auto [low, high] = std::minmax_element(indices, indices + command.indexCount);
    if (*low < 0 || static_cast<size_t>(*high) >= list.vertices.size()) return;
    const int first = *low;
    if (first > 0) {
        rebased_.assign(indices, indices + command.indexCount);
        for (int& index : rebased_)
            index -= first;
        indices = rebased_.data();
    }
    SDL_RenderGeometry(renderer_, texture,
                       reinterpret_cast<const SDL_Vertex*>(list.vertices.data() + first),
                       *high - first + 1, indices, command.indexCount);
}

const TextLayout& DrawListPainter::GetLayout(const engine::DrawText& text) {
    // Everything that moves a glyph but the box's position and rotation.
    layoutKey_.clear();
    AppendBytes(layoutKey_, text.fontSize);
    AppendBytes(layoutKey_, text.minFontSize);
    AppendBytes(layoutKey_, text.lineSpacing);
    AppendBytes(layoutKey_, text.size.x);
    AppendBytes(layoutKey_, text.size.y);
    AppendBytes(layoutKey_, text.alignment);
    layoutKey_.push_back(
        static_cast<char>(text.bestFit | text.wrap << 1 | text.verticalOverflow << 2));
    for (const engine::TextRun& run : text.runs) {
        AppendBytes(layoutKey_, run.style);
        AppendBytes(layoutKey_, run.utf8.size());
        layoutKey_.append(run.utf8);
    }
    auto [it, inserted] = layouts_.try_emplace(layoutKey_);
    if (inserted) it->second.layout = LayOutText(text, texts_);
    it->second.lastUsed = frame_;
    return it->second.layout;
}

void DrawListPainter::DrawText(const engine::DrawText& text) {
    if (text.runs.empty()) return;
    const TextLayout& layout = GetLayout(text);
    float left = text.center.x - text.size.x * 0.5f;
    float top = text.center.y - text.size.y * 0.5f;
    bool turned = std::abs(text.rotation) > 1e-3f;
    for (const PlacedText& piece : layout.pieces) {
        const TextCache::Entry* entry = texts_.Get(piece.utf8, layout.fontSize, piece.style);
        if (!entry) continue;
        const engine::Color& c = text.runs[static_cast<size_t>(piece.run)].color;
        SDL_SetTextureColorMod(entry->texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        SDL_SetTextureAlphaMod(entry->texture, ToByte(c.a));
        SDL_FRect target{left + piece.x, top + piece.y, static_cast<float>(entry->width),
                         static_cast<float>(entry->height)};
        if (!turned) {
            // Whole pixels keep the glyphs as sharp as they were rendered.
            target.x = std::round(target.x);
            target.y = std::round(target.y);
            SDL_RenderCopyF(renderer_, entry->texture, nullptr, &target);
        } else {
            SDL_FPoint pivot{text.center.x - target.x, text.center.y - target.y};
            // SDL turns clockwise on screen; the list's angles are counter-clockwise.
            SDL_RenderCopyExF(renderer_, entry->texture, nullptr, &target, -text.rotation, &pivot,
                              SDL_FLIP_NONE);
        }
    }
}

void DrawListPainter::SweepLayouts() {
    ++frame_;
    if (frame_ % kLayoutIdleFrames != 0) return;
    std::erase_if(layouts_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed >= kLayoutIdleFrames;
    });
}

}  // namespace platform::sdl
