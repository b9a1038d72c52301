// One software-rendered 450 x 800 frame of a game-like scene with its UI, through the engine's
// draw list and the SDL platform's painter, beside a bare SDL program drawing the same sprites,
// fills and texts with plain SDL calls. The ratio of the two is the figure. --startup runs the
// same scene as a whole process for the start-up comparison.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "platform/sdl/draw_list_painter.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;
// With an 800-pixel-high view, 50 pixels to a world unit makes the camera show 9 by 16 units.
constexpr float kCameraPixelsPerUnit = 50.0f;
// This is the density of the pictures, not of the screen: a 64-pixel picture is 0.64 units wide at
// scale 1.
constexpr float kSpritePixelsPerUnit = 100.0f;

// The values index kShapeSizes, sprites_ and the bare program's textures, so a new shape goes
// before ShapeCount and needs its size at the same place in kShapeSizes.
enum Shape { Circle, RingHalf, Block, Cloud, ShapeCount };

/// A code-made picture: a disc, the upper half of a ring, a plain block or a soft blob.
std::vector<uint8_t> ShapePixels(Shape shape, int width, int height) {
    // Every byte starts at 255 and only alpha is written later, so the pictures are pure white and
    // a tint colour shows unchanged.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel centres are mapped to the range -1 to 1, symmetric about the middle: for a
            // width of 4 the columns fall at -0.75, -0.25, 0.25 and 0.75.
            float u = (x + 0.5f) / width * 2.0f - 1.0f;
            float v = (y + 0.5f) / height * 2.0f - 1.0f;
            float alpha = 1.0f;
            if (shape == Circle) alpha = u * u + v * v <= 1.0f ? 1.0f : 0.0f;
            if (shape == RingHalf) {
                // Centred on the bottom edge, as wide as the picture.
                float dx = (x + 0.5f - width / 2.0f) / (width / 2.0f);
                // Rows count from the top, so the height is turned round to grow upwards from the
                // bottom edge. It is divided by half the width, as dx is, to keep the ring round:
                // in a 128 x 64 picture the band from 0.8 to 1.0 is 12.8 pixels thick.
                float dy = (height - y - 0.5f) / (width / 2.0f);
                float r = std::sqrt(dx * dx + dy * dy);
                alpha = r <= 1.0f && r >= 0.8f ? 1.0f : 0.0f;
            }
            // In the corners u * u + v * v comes near 2; without the clamp alpha would be
            // negative, which has no defined conversion to a byte.
            if (shape == Cloud) alpha = std::max(0.0f, 1.0f - (u * u + v * v));
            rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] = static_cast<uint8_t>(alpha * 255);
        }
    }
    return rgba;
}

struct ShapeSize {
    int width;
    int height;
};
// Indexed by Shape, in the order of the enum.
constexpr ShapeSize kShapeSizes[ShapeCount] = {{64, 64}, {128, 64}, {4, 4}, {256, 128}};

/// What the frame shows, in screen pixels from the top left.
struct WorldSprite {
    Shape shape;
    // x and y are the centre of the sprite. The rotation is in degrees, counterclockwise when
    // positive.
    float x, y, width, height, rotation;
    engine::Color color;
};
struct Panel {
    Shape shape;
    // As in WorldSprite, x and y are the centre. fill is the share of the width shown, from the
    // left edge, with 1 for the whole panel.
    float x, y, width, height, fill;
    engine::Color color;
};
struct Label {
    std::string text;
    // The centre of the text, whatever size it turns out to have.
    float x, y;
    int fontSize;
    engine::Color color;
    bool shadow;
};

// The bare program draws sprites, then panels, then labels, each list from front to back of the
// vector, so later entries cover earlier ones.
struct Frame {
    std::vector<WorldSprite> sprites;
    std::vector<Panel> panels;
    std::vector<Label> labels;
};

/// Walls, a dozen hoops of two ring halves, anchors, the ball and clouds; a score, a best
/// score, a chain label and a prompt, a progress bar half full and two buttons.
Frame GameLikeFrame() {
    Frame f;
    const engine::Color white = engine::Color::White();
    for (int i = 0; i < 6; ++i) {
        f.sprites.push_back(
            {Cloud, 60.0f + 70.0f * i, 90.0f + 120.0f * i, 150, 75, 0.0f, {1, 1, 1, 0.4f}});
    }
    f.sprites.push_back({Block, 8, 400, 16, 800, 0, {0.9f, 0.4f, 0.5f, 1}});
    f.sprites.push_back({Block, 442, 400, 16, 800, 0, {0.9f, 0.4f, 0.5f, 1}});
    // x cycles through 120, 225 and 330 and turn through -12, -4, 4 and 12 degrees. y runs from
    // 150 to 975, so the last three centres lie below the 800-pixel frame.
    for (int i = 0; i < 12; ++i) {
        float x = 120.0f + (i % 3) * 105.0f;
        float y = 150.0f + i * 75.0f;
        float turn = (i % 4) * 8.0f - 12.0f;
        f.sprites.push_back({RingHalf, x, y, 96, 48, turn, {1, 0.8f, 0.2f, 1}});
        // The same picture turned by a further 180 degrees, so that its open side faces up instead
        // of down.
        f.sprites.push_back({RingHalf, x, y + 24, 96, 48, 180 + turn, {1, 0.7f, 0.1f, 1}});
    }
    for (int i = 0; i < 4; ++i)
        f.sprites.push_back({Circle, 100.0f + i * 80.0f, 120.0f + i * 150.0f, 20, 20, 0, white});
    f.sprites.push_back({Circle, 230, 300, 30, 30, 0, {0.3f, 0.9f, 1, 1}});

    f.panels.push_back({Block, 225, 60, 300, 18, 1.0f, {0, 0, 0, 0.4f}});
    // Drawn over the dark track pushed just before it, so the order matters. Half of 300 pixels is
    // filled, from x = 75 to x = 225.
    f.panels.push_back({Block, 225, 60, 300, 18, 0.5f, {1, 0.9f, 0.2f, 1}});
    f.panels.push_back({Circle, 60, 740, 70, 70, 1.0f, white});
    f.panels.push_back({Circle, 390, 740, 70, 70, 1.0f, white});

    f.labels.push_back({"128", 225, 140, 64, white, true});
    f.labels.push_back({"最高分 2048", 225, 30, 24, white, true});
    f.labels.push_back({"完美 x3", 225, 220, 32, {1, 0.8f, 0.2f, 1}, false});
    f.labels.push_back({"点击屏幕开始", 225, 620, 28, white, false});
    f.labels.push_back({"关卡 7", 225, 90, 20, white, false});
    return f;
}

/// The frame as engine objects: a camera, sprite renderers and an overlay canvas.
class EngineScene {
public:
    explicit EngineScene(const Frame& frame) {
        engine_.GetScreen().width = kWidth;
        engine_.GetScreen().height = kHeight;
        for (int s = 0; s < ShapeCount; ++s) {
            auto shape = static_cast<Shape>(s);
            sprites_[s] = std::make_shared<engine::Sprite>(
                "shape", kShapeSizes[s].width, kShapeSizes[s].height,
                ShapePixels(shape, kShapeSizes[s].width, kShapeSizes[s].height),
                kSpritePixelsPerUnit);
        }
        engine::Scene& scene = engine_.GetScene();
        engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        // The size is half the view's height in units: 800 / 2 / 50 = 8.
        camera->SetOrthographicSize(kHeight / 2.0f / kCameraPixelsPerUnit);
        // The same colour as the clear in BM_BareSdlFrame: 0.19, 0.30 and 0.47 of 255 round to 48,
        // 77 and 120. Change both together.
        camera->SetBackgroundColor({0.19f, 0.30f, 0.47f, 1.0f});

        for (const WorldSprite& s : frame.sprites) {
            engine::GameObject* object = scene.CreateObject("sprite");
            engine::Transform& t = object->GetTransform();
            // Moves the origin to the middle of the screen and turns y upwards: the ball at (230,
            // 300) goes to (0.1, 2.0).
            t.SetPosition({(s.x - kWidth / 2.0f) / kCameraPixelsPerUnit,
                           (kHeight / 2.0f - s.y) / kCameraPixelsPerUnit, 0.0f});
            t.SetRotation(s.rotation);
            const ShapeSize& size = kShapeSizes[s.shape];
            // Wanted size in units over the picture's own size in units. The ball is 30 / 50 = 0.6
            // units wide and its picture 64 / 100 = 0.64, which gives a scale of 0.9375.
            t.SetLocalScale({s.width / kCameraPixelsPerUnit / (size.width / kSpritePixelsPerUnit),
                             s.height / kCameraPixelsPerUnit / (size.height / kSpritePixelsPerUnit),
                             1.0f});
            auto* renderer = object->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(sprites_[s.shape]);
            renderer->SetColor(s.color);
        }

        engine::GameObject* canvasObject = scene.CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        for (const Panel& p : frame.panels) {
            engine::GameObject* object = AddElement(canvasObject, p.x, p.y, p.width, p.height);
            auto* image = object->AddComponent<engine::Image>();
            image->SetSprite(sprites_[p.shape]);
            image->SetColor(p.color);
            // Only a partly filled panel is switched to the filled type; the others keep the
            // image's default type.
            if (p.fill < 1.0f) {
                image->SetType(engine::ImageType::Filled);
                image->SetFillMethod(engine::FillMethod::Horizontal);
                image->SetFillAmount(p.fill);
            }
        }
        for (const Label& l : frame.labels) {
            // The box only has to hold the text, which is centred in it, so the label's x and y
            // stay the centre as in the bare program. A 64-point label gets a box 96 high.
            engine::GameObject* object = AddElement(canvasObject, l.x, l.y, 400, l.fontSize * 1.5f);
            auto* text = object->AddComponent<engine::Text>();
            text->SetText(l.text);
            text->SetFontSize(l.fontSize);
            text->SetColor(l.color);
            text->SetAlignment(engine::TextAnchor::MiddleCenter);
            // y points up here, so -2 puts the shadow two pixels down, where the bare program adds
            // 2 to y.
            if (l.shadow) object->AddComponent<engine::Shadow>()->SetEffectDistance({2, -2});
        }
        // The only step BM_EngineFrame gets: its loop never steps again, so each iteration draws
        // the scene as this step leaves it.
        engine_.Step(1.0 / 60.0);
    }

    engine::Engine& GetEngine() { return engine_; }

private:
    engine::GameObject* AddElement(engine::GameObject* canvas, float x, float y, float width,
                                   float height) {
        engine::GameObject* object =
            engine_.GetScene().CreateObject("element", &canvas->GetTransform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        // Both anchors sit in the same corner, so the size delta below is the whole size and the
        // position counts from that corner. y is turned round for it: a button at 740 from the top
        // is placed at 60.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition({x, kHeight - y});
        rect->SetSizeDelta({width, height});
        return object;
    }

    engine::Engine engine_;
    // One picture for each shape, shared by the world sprites and the UI images.
    std::shared_ptr<const engine::Sprite> sprites_[ShapeCount];
};

// Times building the draw list and painting it; the scene, window and painter are made before the
// loop. The painter uses the window's renderer, so it is declared after the window and destroyed
// before it.
void BM_EngineFrame(benchmark::State& state) {
    Frame frame = GameLikeFrame();
    EngineScene scene(frame);
    auto window = platform::sdl::Window::Open({"bench", kWidth, kHeight, true});
    SDL_Renderer* renderer = window->GetRenderer();
    platform::sdl::DrawListPainter painter(renderer, HOOPDROP_FONT_PATH);
    engine::DrawList list;
    engine::Engine& engine = scene.GetEngine();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        engine::BuildDrawList(engine.GetScene(), engine.GetScreen(), list);
        painter.Draw(list);
        SDL_RenderPresent(renderer);
    }
    // Read after the loop, so these describe the list of the last frame. Three indices make one
    // triangle.
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// Uploads the picture once for use in every frame; the caller destroys the texture.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, Shape shape) {
    const ShapeSize& size = kShapeSizes[shape];
    std::vector<uint8_t> pixels = ShapePixels(shape, size.width, size.height);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, size.width, size.height);
    // The last argument is the length of a row in bytes, at four bytes a pixel.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), size.width * 4);
    // Without blending the transparent pixels would be copied too, and a disc would show as a
    // white square.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The modulation multiplies the white texture, so the result is the colour itself. It stays set on
// the texture, which several items share, so each copy needs its own Tint first. Channels must lie
// within 0 to 1; fractions are cut off, so 0.5 becomes 127.
void Tint(SDL_Texture* texture, engine::Color c) {
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                           static_cast<Uint8>(c.b * 255));
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(c.a * 255));
}

/// The same frame drawn by hand: textures and text surfaces made once, then copies.
void BM_BareSdlFrame(benchmark::State& state) {
    Frame frame = GameLikeFrame();
    auto window = platform::sdl::Window::Open({"bench", kWidth, kHeight, true});
    SDL_Renderer* renderer = window->GetRenderer();
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(HOOPDROP_FONT_PATH, 32);
    SDL_Texture* textures[ShapeCount];
    for (int s = 0; s < ShapeCount; ++s)
        textures[s] = MakeTexture(renderer, static_cast<Shape>(s));
    std::vector<SDL_Texture*> labels;
    for (const Label& l : frame.labels) {
        // One font serves all labels by being resized before each; the loop below uses only the
        // finished textures.
        TTF_SetFontSize(font, l.fontSize);
        // Rendered white so that Tint can give the same texture both the shadow's and the label's
        // colour.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, l.text.c_str(), {255, 255, 255, 255});
        labels.push_back(SDL_CreateTextureFromSurface(renderer, surface));
        SDL_FreeSurface(surface);
    }

    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
        SDL_RenderClear(renderer);
        for (const WorldSprite& s : frame.sprites) {
            Tint(textures[s.shape], s.color);
            // SDL places by the top left corner: the ball centred on (230, 300) and 30 wide starts
            // at (215, 285).
            SDL_FRect target{s.x - s.width / 2, s.y - s.height / 2, s.width, s.height};
            // SDL turns clockwise for positive angles, hence the minus. The null centre turns the
            // sprite about the middle of its target.
            SDL_RenderCopyExF(renderer, textures[s.shape], nullptr, &target, -s.rotation, nullptr,
                              SDL_FLIP_NONE);
        }
        for (const Panel& p : frame.panels) {
            Tint(textures[p.shape], p.color);
            const ShapeSize& size = kShapeSizes[p.shape];
            // Source and target are cut by the same share, so the picture is cropped and not
            // squeezed: at 0.5 the block gives 2 of its 4 columns to 150 of 300 pixels.
            SDL_Rect source{0, 0, static_cast<int>(size.width * p.fill), size.height};
            SDL_FRect target{p.x - p.width / 2, p.y - p.height / 2, p.width * p.fill, p.height};
            SDL_RenderCopyF(renderer, textures[p.shape], &source, &target);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            const Label& l = frame.labels[i];
            int w = 0;
            int h = 0;
            SDL_QueryTexture(labels[i], nullptr, nullptr, &w, &h);
            // Whole pixels keep the text from being resampled: a texture 101 wide centred on 225
            // would start at 174.5 and starts at 175.
            SDL_FRect target{std::round(l.x - w / 2.0f), std::round(l.y - h / 2.0f),
                             static_cast<float>(w), static_cast<float>(h)};
            // The shadow goes first, to lie under the text, and leaves the texture tinted black
            // until the Tint after this block.
            if (l.shadow) {
                Tint(labels[i], {0, 0, 0, 0.5f});
                SDL_FRect shadow{target.x + 2, target.y + 2, target.w, target.h};
                SDL_RenderCopyF(renderer, labels[i], nullptr, &shadow);
            }
            Tint(labels[i], l.color);
            SDL_RenderCopyF(renderer, labels[i], nullptr, &target);
        }
        SDL_RenderPresent(renderer);
    }

    // The textures belong to the window's renderer, so they go while the window is still open; the
    // font is closed before TTF_Quit.
    for (SDL_Texture* texture : labels)
        SDL_DestroyTexture(texture);
    for (SDL_Texture* texture : textures)
        SDL_DestroyTexture(texture);
    TTF_CloseFont(font);
    TTF_Quit();
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond);

/// The game logic of the same scene, for scale: one engine step without drawing.
void BM_EngineStepOnly(benchmark::State& state) {
    // The temporary frame may vanish at once, as the scene's constructor copies what it needs from
    // it.
    EngineScene scene(GameLikeFrame());
    for (auto _ : state)
        scene.GetEngine().Step(1.0 / 60.0);
}
BENCHMARK(BM_EngineStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

/// With --startup [FILE.png]: start, build the scene, render one frame offscreen (and write it)
/// and exit; timed as a whole process beside tools/bare-sdl-frame --offscreen.
int main(int argc, char** argv) {
    // Checked before the benchmark library sees the arguments, and only in first place.
    if (argc >= 2 && std::string(argv[1]) == "--startup") {
        EngineScene scene(GameLikeFrame());
        platform::sdl::SdlOptions options;
        options.offscreen = true;
        options.frames = 1;
        if (argc >= 3) options.screenshot = argv[2];
        return platform::sdl::Run(scene.GetEngine(), options);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
