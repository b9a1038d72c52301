/*
 * Draws one small scene through the real platform loop, saves it as a PNG and checks pixels of the
 * loaded file. The scene builder places a sprite, a line, a half-filled bar and a text label at
 * spots worked out in pixels, and the test probes points inside and just outside each shape.
 * Moving anything in the builder therefore means moving its probes as well.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/sdl/rgba_image.h"
#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {
namespace {

// 200 x 300 pixels; the camera shows 6 world units of height: 50 pixels per unit, the world's
// origin at pixel (100, 150).
constexpr int kWidth = 200;
// An orthographic size of 3 is half the visible height, so 300 pixels cover 6 units. World y grows
// upwards and image rows grow downwards: y 1 is row 150 - 50 = 100.
constexpr int kHeight = 300;
const engine::Color kBackground{0.2f, 0.3f, 0.5f, 1.0f};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

// Both anchors sit in the canvas's bottom left corner, so the position counts pixels from there to
// the element's centre, and the size delta is its full size. The bar at (100, 40), 160 x 30, thus
// spans x 20..180 and, from the top, rows 300 - 40 - 15 = 245 to 275.
engine::GameObject* AddElement(engine::Scene& scene, engine::GameObject* canvas, engine::Vec2 at,
                               engine::Vec2 size) {
    engine::GameObject* object = scene.CreateObject("element", &canvas->GetTransform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return object;
}

void BuildScene(engine::Scene& scene) {
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(3.0f);
    camera->SetBackgroundColor(kBackground);

    // A white sprite one unit square, tinted red, centred at pixel (50, 100).
    engine::GameObject* square = scene.CreateObject("square");
    square->GetTransform().SetPosition({-1.0f, 1.0f, 0.0f});
    auto* sprite = square->AddComponent<engine::SpriteRenderer>();
    // Four pixels at 4 pixels per unit make one unit, or 50 screen pixels, so the square covers x
    // 25..75 and y 75..125.
    sprite->SetSprite(std::make_shared<engine::Sprite>("white", 4, 4,
                                                       std::vector<uint8_t>(4 * 4 * 4, 255), 4.0f));
    sprite->SetColor(kRed);

    // A green line 20 pixels wide along pixel row 200, from x 25 to 175.
    auto* line = scene.CreateObject("line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{-1.5f, -1.0f, 0.0f}, {1.5f, -1.0f, 0.0f}});
    // 0.4 units are 20 pixels, which puts the line on rows 190..210.
    line->SetStartWidth(0.4f);
    line->SetEndWidth(0.4f);
    line->SetStartColor(kGreen);
    line->SetEndColor(kGreen);

    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // A blue bar over pixels x 20..180, y 245..275, filled from the left to its middle.
    auto* bar = AddElement(scene, canvas, {100, 40}, {160, 30})->AddComponent<engine::Image>();
    bar->SetColor(kBlue);
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    // Half of the bar's 160 pixels is 80, so the blue ends at x 20 + 80 = 100.
    bar->SetFillAmount(0.5f);
    // A white Chinese label in the box x 90..190, y 80..120.
    auto* label = AddElement(scene, canvas, {140, 200}, {100, 40})->AddComponent<engine::Text>();
    label->SetText("最高分");
    label->SetFontSize(28);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::White());
}

// Allows four levels of 255 per channel for rounding in drawing and saving. Alpha isn't compared.
void ExpectNear(const RgbaImage& image, int x, int y, engine::Color expected) {
    engine::Color c = image.At(x, y);
    const float tolerance = 4.0f / 255.0f;
    EXPECT_NEAR(c.r, expected.r, tolerance) << "red at " << x << "," << y;
    EXPECT_NEAR(c.g, expected.g, tolerance) << "green at " << x << "," << y;
    EXPECT_NEAR(c.b, expected.b, tolerance) << "blue at " << x << "," << y;
}

TEST(Screenshot, ShowsTheCameraBackgroundSpriteLineFilledImageAndChineseLabel) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("hoopdrop-screenshot-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine::Engine engine;
    // The builder has to be set before Load, which uses it to fill the scene.
    engine.GetScene().SetBuilder(BuildScene);
    engine.GetScene().Load();
    SdlOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = 2;
    options.screenshot = folder / "scene.png";
    ASSERT_EQ(platform::sdl::Run(engine, options), 0);
    std::optional<RgbaImage> image = LoadPng(options.screenshot);
    // The picture is already in memory, so the folder can go before the assertions below, which
    // may end the test early.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, kHeight);

    ExpectNear(*image, 2, 2, kBackground);
    ExpectNear(*image, 197, 150, kBackground);
    ExpectNear(*image, 50, 100, kRed);
    ExpectNear(*image, 30, 80, kRed);
    // Five pixels past the square's right edge at x 75.
    ExpectNear(*image, 80, 100, kBackground);
    ExpectNear(*image, 100, 200, kGreen);
    ExpectNear(*image, 30, 195, kGreen);
    // Five rows below the line's lower edge at row 210.
    ExpectNear(*image, 100, 215, kBackground);
    ExpectNear(*image, 40, 260, kBlue);
    // Close to the fill's end at x 100 on the blue side. The next probe, x 110, lies past it but
    // still within the bar's box, so it must show background.
    ExpectNear(*image, 95, 250, kBlue);
    ExpectNear(*image, 110, 260, kBackground);
    ExpectNear(*image, 170, 260, kBackground);

    // Counts near-white pixels rather than comparing glyph shapes, which would tie the test to one
    // font's exact drawing.
    int inside = 0;
    int outside = 0;
    // The scan reaches 10 pixels beyond the label's box at each side and 20 above and below, to
    // catch text that spills out. It stays clear of the square, the line and the bar.
    for (int y = 60; y < 140; ++y) {
        for (int x = 80; x < kWidth; ++x) {
            engine::Color c = image->At(x, y);
            // The background and the three pure colours each have a channel below 0.9, so only the
            // label's solid strokes get past this.
            if (c.r < 0.9f || c.g < 0.9f || c.b < 0.9f) continue;
            bool inBox = x >= 90 && x < 190 && y >= 80 && y < 120;
            (inBox ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace platform::sdl
