#include "platform/sdl/draw_list_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/render/sprite.h"

namespace platform::sdl {

namespace {

static_assert(sizeof(SDL_Vertex) == sizeof(engine::DrawVertex));
static_assert(offsetof(SDL_Vertex, color) == offsetof(engine::DrawVertex, r));
static_assert(offsetof(SDL_Vertex, tex_coord) == offsetof(engine::DrawVertex, u));

constexpr int kLayoutIdleFrames = 300;
constexpr float kMaxCopyScale = 1.5f;

Uint8 ToByte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

/// A texel's channel tinted by a vertex colour's, as the renderer modulates them.
Uint8 Modulate(Uint8 tint, Uint8 texel) {
    return static_cast<Uint8>(tint * texel / 255);
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

/// A quad whose far corner is where its two sides lead, on the screen and on its texture: the
/// quads of sprites turned by their objects.
bool IsParallelogram(const engine::DrawVertex* v) {
    constexpr float kPixels = 0.01f;
    constexpr float kTexture = 1e-5f;
    return std::abs(v[0].x + v[2].x - v[1].x - v[3].x) < kPixels &&
           std::abs(v[0].y + v[2].y - v[1].y - v[3].y) < kPixels &&
           std::abs(v[0].u + v[2].u - v[1].u - v[3].u) < kTexture &&
           std::abs(v[0].v + v[2].v - v[1].v - v[3].v) < kTexture;
}

/// The sprite's pixels, showing `part` of them; nothing when it has none. When making its
/// texture let them go, they are read again.
std::optional<PictureView> PictureOf(const engine::Sprite& sprite, SDL_Rect part) {
    const std::vector<uint8_t>& pixels = sprite.GetPixels();
    if (pixels.size() < static_cast<size_t>(sprite.GetWidth()) * sprite.GetHeight() * 4) {
        return std::nullopt;
    }
    return PictureView{pixels.data(), sprite.GetWidth(), sprite.GetHeight(), part};
}

SDL_BlendMode ToSdl(engine::BlendMode blend) {
    return blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

DrawListPainter::DrawListPainter(SDL_Renderer* renderer, const std::filesystem::path& fontPath)
    : renderer_(renderer),
      software_(IsSoftware(renderer)),
      sprites_(renderer),
      scaled_(renderer),
      texts_(renderer, fontPath, TextCache::kDefaultPixelBudget,
             software_ ? TextCache::Keep::Coverage : TextCache::Keep::Textures) {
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

SDL_Surface* DrawListPainter::FindMemoryTarget() const {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    return surface && SurfaceBlender::CanBlendInto(*surface) ? surface : nullptr;
}

void DrawListPainter::Draw(const engine::DrawList& list) {
    memoryTarget_ = FindMemoryTarget();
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
    scaled_.EndFrame();
    SweepLayouts();
}

void DrawListPainter::SetClip(const engine::PixelRect& clip) {
    // Whole pixels that the rectangle covers; the list's clips are viewports and the screen.
    int left = static_cast<int>(std::floor(clip.x));
    int top = static_cast<int>(std::floor(clip.y));
    int right = static_cast<int>(std::ceil(clip.x + clip.width));
    int bottom = static_cast<int>(std::ceil(clip.y + clip.height));
    clip_ = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &clip_);
}

namespace {

bool Invisible(const engine::DrawVertex& a, const engine::DrawVertex& b,
               const engine::DrawVertex& c) {
    return a.a == 0 && b.a == 0 && c.a == 0;
}

/// True when the triangle covers no pixel of the clip: outside it or without area.
bool Uncovered(const engine::DrawVertex& a, const engine::DrawVertex& b,
               const engine::DrawVertex& c, const engine::PixelRect& clip) {
    float left = std::min({a.x, b.x, c.x});
    float right = std::max({a.x, b.x, c.x});
    float top = std::min({a.y, b.y, c.y});
    float bottom = std::max({a.y, b.y, c.y});
    if (right <= clip.x || left >= clip.x + clip.width || bottom <= clip.y ||
        top >= clip.y + clip.height) {
        return true;
    }
    return (b.x - a.x) * (c.y - a.y) == (c.x - a.x) * (b.y - a.y);
}

bool SameColor(const engine::DrawVertex& a, const engine::DrawVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// A texel coordinate that is a whole number, as copies take their source in whole texels.
bool WholeTexel(float texels, int& out) {
    float rounded = std::round(texels);
    if (std::abs(texels - rounded) > 1e-3f) return false;
    out = static_cast<int>(rounded);
    return true;
}

}  // namespace

SDL_Texture* DrawListPainter::TextureOf(const engine::Sprite& sprite, SDL_BlendMode blend) {
    SDL_Texture* texture = sprites_.Get(sprite);
    if (texture) SDL_SetTextureBlendMode(texture, blend);
    return texture;
}

bool DrawListPainter::CopyQuad(const engine::DrawVertex* v, const engine::Sprite* sprite,
                               SDL_BlendMode blend) {
    // The quads of sprites and images as the writer makes them: corners in order around an
    // unturned rectangle, one colour, the texture unturned on it.
    for (int i = 1; i < 4; ++i) {
        if (!SameColor(v[0], v[i])) return false;
    }
    bool rowsFirst = v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x;
    bool columnsFirst =
        v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x && v[3].y == v[0].y;
    if (!rowsFirst && !columnsFirst) {
        return memoryTarget_ && sprite && IsParallelogram(v) && BlendTurned(v, *sprite, blend);
    }
    // The corner across from v[0], and the texture along each axis.
    const engine::DrawVertex& far = v[2];
    const engine::DrawVertex& alongX = rowsFirst ? v[1] : v[3];
    const engine::DrawVertex& alongY = rowsFirst ? v[3] : v[1];
    if (alongX.v != v[0].v || alongY.u != v[0].u || far.u != alongX.u || far.v != alongY.v) {
        return false;
    }
    SDL_FRect target{std::min(v[0].x, far.x), std::min(v[0].y, far.y), std::abs(far.x - v[0].x),
                     std::abs(far.y - v[0].y)};
    // A picture of one colour (a backdrop stretched over the screen) is a fill in the colour
    // it shows: no texels to scale or smooth. Fills do not add, so added pictures are copied.
    std::optional<uint32_t> uniform = sprite && blend != SDL_BLENDMODE_ADD
                                          ? sprites_.GetUniformPixel(*sprite)
                                          : std::optional<uint32_t>();
    if (!sprite || uniform) {
        SDL_Color color{v[0].r, v[0].g, v[0].b, v[0].a};
        if (uniform) {
            uint8_t texel[4];
            std::memcpy(texel, &*uniform, 4);
            color = {Modulate(color.r, texel[0]), Modulate(color.g, texel[1]),
                     Modulate(color.b, texel[2]), Modulate(color.a, texel[3])};
        }
        if (uniform) {
            // On the whole pixels a copy of the picture would cover.
            target = {std::round(target.x), std::round(target.y), std::round(target.w),
                      std::round(target.h)};
        }
        bool opaque = color.a == 255 && blend == SDL_BLENDMODE_BLEND;
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : blend);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &target);
        return true;
    }
    // u and v grow to the right and down unless the picture is mirrored.
    bool leftIsV0 = v[0].x < far.x;
    bool topIsV0 = v[0].y < far.y;
    float uLeft = leftIsV0 ? v[0].u : far.u;
    float uRight = leftIsV0 ? far.u : v[0].u;
    float vTop = topIsV0 ? v[0].v : far.v;
    float vBottom = topIsV0 ? far.v : v[0].v;
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    if (!WholeTexel(std::min(uLeft, uRight) * sprite->GetWidth(), x0) ||
        !WholeTexel(std::max(uLeft, uRight) * sprite->GetWidth(), x1) ||
        !WholeTexel(std::min(vTop, vBottom) * sprite->GetHeight(), y0) ||
        !WholeTexel(std::max(vTop, vBottom) * sprite->GetHeight(), y1) || x1 <= x0 || y1 <= y0) {
        return false;
    }
    SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
    const bool flipX = uLeft > uRight;
    const bool flipY = vTop > vBottom;
    // The software renderer scales copies by repeating texels; well beyond their size, soft
    // pictures would show steps, so they are smoothed once to their size and copied from there.
    if (target.w > kMaxCopyScale * source.w || target.h > kMaxCopyScale * source.h) {
        return CopyScaled(*sprite, source, target, v[0], flipX, flipY, blend);
    }
    // Without a texture there is nothing to copy, nor to draw as triangles.
    if (SDL_Texture* texture = TextureOf(*sprite, blend)) {
        Copy(texture, source, target, v[0], flipX, flipY);
    }
    return true;
}

bool DrawListPainter::BlendTurned(const engine::DrawVertex* v, const engine::Sprite& sprite,
                                  SDL_BlendMode blend) {
    std::optional<PictureView> picture = PictureOf(sprite, {});
    if (!picture) return false;
    SDL_FPoint corners[4];
    SDL_FPoint texels[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = {v[i].x, v[i].y};
        texels[i] = {v[i].u * static_cast<float>(picture->width),
                     v[i].v * static_cast<float>(picture->height)};
    }
    // What the renderer has batched lies under the picture.
    SDL_RenderFlush(renderer_);
    return blender_.BlendTurned(*memoryTarget_, clip_, *picture, corners, texels,
                                {v[0].r, v[0].g, v[0].b, v[0].a}, blend);
}

bool DrawListPainter::CopyScaled(const engine::Sprite& sprite, SDL_Rect source,
                                 const SDL_FRect& target, const engine::DrawVertex& corner,
                                 bool flipX, bool flipY, SDL_BlendMode blend) {
    const int x = static_cast<int>(std::lround(target.x));
    const int y = static_cast<int>(std::lround(target.y));
    const int width = static_cast<int>(std::lround(target.w));
    const int height = static_cast<int>(std::lround(target.h));
    SDL_Rect whole{x, y, width, height};
    if (memoryTarget_) {
        // Sampled between texels as it is drawn: nothing smoothed to keep.
        std::optional<PictureView> picture = PictureOf(sprite, source);
        if (!picture) return false;
        // What the renderer has batched lies under the picture.
        SDL_RenderFlush(renderer_);
        return blender_.BlendStretched(*memoryTarget_, clip_, *picture, whole,
                                       {corner.r, corner.g, corner.b, corner.a}, blend, flipX,
                                       flipY);
    }
    // Four times larger and more, the smoothed picture changes so slowly from pixel to pixel
    // that it is smoothed to half the size and copied at twice that: a quarter of the memory
    // and of the smoothing (a glow across the screen).
    const int factor = target.w >= 4.0f * source.w && target.h >= 4.0f * source.h ? 2 : 1;
    const int smoothWidth = (width + factor - 1) / factor;
    const int smoothHeight = (height + factor - 1) / factor;
    SDL_Texture* texture = scaled_.Get(sprite, source, smoothWidth, smoothHeight);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, blend);
    source = {0, 0, smoothWidth, smoothHeight};
    if (factor > 1) {
        // Only the part the clip shows, from a whole texel on: the renderer scales a copy
        // reaching past the screen whole into a picture of its own first.
        SDL_Rect shown;
        if (!SDL_IntersectRect(&whole, &clip_, &shown)) return true;
        const int left = x + (shown.x - x) / factor * factor;
        const int top = y + (shown.y - y) / factor * factor;
        whole = {left, top, shown.x + shown.w - left, shown.y + shown.h - top};
        source = {(left - x) / factor, (top - y) / factor,
                  std::min(smoothWidth - (left - x) / factor, (whole.w + 1) / factor),
                  std::min(smoothHeight - (top - y) / factor, (whole.h + 1) / factor)};
        // A mirrored copy shows the part from the other side.
        if (flipX) source.x = smoothWidth - source.x - source.w;
        if (flipY) source.y = smoothHeight - source.y - source.h;
    }
    Copy(texture, source,
         {static_cast<float>(whole.x), static_cast<float>(whole.y), static_cast<float>(whole.w),
          static_cast<float>(whole.h)},
         corner, flipX, flipY);
    return true;
}

void DrawListPainter::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                           const engine::DrawVertex& corner, bool flipX, bool flipY) {
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, corner.r, corner.g, corner.b);
    SDL_SetTextureAlphaMod(texture, corner.a);
    SDL_RenderCopyExF(renderer_, texture, &source, &target, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // Geometry takes its colours from its vertices alone.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void DrawListPainter::DrawGeometry(const engine::DrawList& list,
                                   const engine::DrawCommand& command) {
    if (command.indexCount <= 0 || command.firstIndex < 0 ||
        static_cast<size_t>(command.firstIndex + command.indexCount) > list.indices.size()) {
        return;
    }
    const engine::Sprite* sprite = command.texture;
    if (sprite && !sprites_.Describe(*sprite)) return;
    SDL_BlendMode blend = ToSdl(command.blend);
    const int* indices = list.indices.data() + command.firstIndex;
    const auto range = std::minmax_element(indices, indices + command.indexCount);
    const int low = *range.first;
    const int high = *range.second;
    if (low < 0 || static_cast<size_t>(high) >= list.vertices.size()) return;
    const engine::DrawVertex* vertices = list.vertices.data();

    // Triangles go to SDL in runs; unturned quads are copied or filled instead, which the
    // software renderer does many times faster; what covers nothing is left out.
    rebased_.clear();
    int first = high;
    int last = low;
    auto flush = [&] {
        if (rebased_.empty()) return;
        for (int& index : rebased_)
            index -= first;
        // The software renderer fills an untextured quad as a rectangle without additive
        // blending; a white texture keeps it on the path that blends.
        SDL_Texture* geometryTexture = sprite                       ? TextureOf(*sprite, blend)
                                       : blend == SDL_BLENDMODE_ADD ? white_
                                                                    : nullptr;
        if (sprite && !geometryTexture) {
            rebased_.clear();
            return;
        }
        if (geometryTexture) SDL_SetTextureBlendMode(geometryTexture, blend);
        if (!geometryTexture) SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_RenderGeometry(renderer_, geometryTexture,
                           reinterpret_cast<const SDL_Vertex*>(vertices + first), last - first + 1,
                           rebased_.data(), static_cast<int>(rebased_.size()));
        rebased_.clear();
        first = high;
        last = low;
    };
    for (int i = 0; i + 2 < command.indexCount;) {
        const int* t = indices + i;
        bool quad = i + 5 < command.indexCount && t[1] == t[0] + 1 && t[2] == t[0] + 2 &&
                    t[3] == t[0] && t[4] == t[0] + 2 && t[5] == t[0] + 3;
        if (quad) {
            const engine::DrawVertex* v = vertices + t[0];
            bool hidden = (Invisible(v[0], v[1], v[2]) && v[3].a == 0) ||
                          (Uncovered(v[0], v[1], v[2], command.clip) &&
                           Uncovered(v[0], v[2], v[3], command.clip));
            if (hidden) {
                i += 6;
                continue;
            }
            if (blend != SDL_BLENDMODE_ADD || sprite) {
                flush();
                if (CopyQuad(v, sprite, blend)) {
                    i += 6;
                    continue;
                }
            }
        }
        const engine::DrawVertex& a = vertices[t[0]];
        const engine::DrawVertex& b = vertices[t[1]];
        const engine::DrawVertex& c = vertices[t[2]];
        if (!Invisible(a, b, c) && !Uncovered(a, b, c, command.clip)) {
            for (int k = 0; k < 3; ++k) {
                rebased_.push_back(t[k]);
                first = std::min(first, t[k]);
                last = std::max(last, t[k]);
            }
        }
        i += 3;
    }
    flush();
}

const TextLayout& DrawListPainter::GetLayout(const engine::DrawText& text) {
    WriteLayoutKey(text, layoutKey_);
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
        TextCache::Entry* entry = texts_.Get(piece.utf8, layout.fontSize, piece.style);
        if (!entry) continue;
        const engine::Color& c = text.runs[static_cast<size_t>(piece.run)].color;
        const SDL_Color color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        SDL_FRect target{left + piece.x, top + piece.y, static_cast<float>(entry->width),
                         static_cast<float>(entry->height)};
        if (!turned) {
            // Whole pixels keep the glyphs as sharp as they were rendered.
            target.x = std::round(target.x);
            target.y = std::round(target.y);
        }
        if (!turned && memoryTarget_ && !entry->coverage.empty()) {
            SDL_RenderFlush(renderer_);
            blender_.BlendCoverage(*memoryTarget_, clip_,
                                   {entry->coverage.data(), entry->width, entry->height},
                                   static_cast<int>(target.x), static_cast<int>(target.y), color);
            continue;
        }
        SDL_Texture* texture = texts_.GetTexture(*entry);
        if (!texture) continue;
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        if (!turned) {
            SDL_RenderCopyF(renderer_, texture, nullptr, &target);
        } else {
            SDL_FPoint pivot{text.center.x - target.x, text.center.y - target.y};
            // SDL turns clockwise on screen; the list's angles are counter-clockwise.
            SDL_RenderCopyExF(renderer_, texture, nullptr, &target, -text.rotation, &pivot,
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
