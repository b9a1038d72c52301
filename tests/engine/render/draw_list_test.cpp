/*
 * Checks how a scene is flattened into a draw list: commands that clear, draw indexed geometry or
 * draw text, with vertices, indices and texts in arrays shared by the whole list. Each test adds
 * objects to a scene that already has a camera, builds once, then reads the commands and arrays.
 * Output positions are pixels from the top left with y down, whereas world and canvas coordinates
 * have y up. With the 400 by 800 screen, a world point (x, y) lands at (200 + 100x, 400 - 100y)
 * when the camera fills the screen.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Sets up the screen and camera that the expected pixels depend on. The camera's clear takes
// commands[0] in these tests, so the first drawn item is commands[1], while vertices start at
// index 0 because a clear adds none.
class DrawListTest : public EngineTest {
protected:
    DrawListTest() {
        GetEngine().GetScreen() = {400, 800, 160.0f};
        auto* object = GetScene().CreateObject("Main Camera");
        object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera_ = object->AddComponent<Camera>();
        camera_->SetOrthographicSize(4.0f);  // 100 pixels per unit
        camera_->SetBackgroundColor({0.2f, 0.4f, 0.6f, 0.0f});
    }

    // Starts every sprite on the same texture, so neighbours can merge into one command. A test
    // that needs to tell sprites apart replaces the sprite through the returned renderer.
    SpriteRenderer* AddSprite(const std::string& name, Vec3 position, int order) {
        auto* object = GetScene().CreateObject(name);
        object->GetTransform().SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(SpriteLibrary::Default().Get("circle"));
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // The texture of each geometry command in order, as the sprites' names.
    std::vector<std::string> GeometryTextures() {
        std::vector<std::string> names;
        for (const DrawCommand& command : list_.commands) {
            // Clears and texts are skipped. Merged quads give a single name, so the result has one
            // entry per command, not per sprite.
            if (command.type != DrawCommandType::Geometry) continue;
            names.push_back(command.texture ? command.texture->GetName() : "none");
        }
        return names;
    }

    DrawList& Build() {
        BuildDrawList(GetScene(), GetEngine().GetScreen(), list_);
        return list_;
    }

    Camera* camera_;
    DrawList list_;
};

TEST_F(DrawListTest, ACameraClearsItsViewportWithAnOpaqueBackground) {
    // Viewport y counts from the bottom, so 0.5 to 1.0 is the upper half, which becomes y = 0 in
    // top left pixels.
    camera_->SetRect({0.0f, 0.5f, 1.0f, 0.5f});
    Build();
    ASSERT_EQ(list_.commands.size(), 1u);
    const DrawCommand& clear = list_.commands[0];
    EXPECT_EQ(clear.type, DrawCommandType::Clear);
    // The background was set with alpha 0, and the clear comes out with alpha 1.
    EXPECT_EQ(clear.clearColor, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    // The upper half of the screen, in top left pixels.
    EXPECT_FLOAT_EQ(clear.clip.y, 0.0f);
    EXPECT_FLOAT_EQ(clear.clip.height, 400.0f);
    EXPECT_EQ(list_.screenWidth, 400);
}

TEST_F(DrawListTest, ASpriteIsAQuadInScreenPixelsWithYDown) {
    SpriteRenderer* sprite = AddSprite("ball", {1.0f, 2.0f, 0.0f}, 0);
    sprite->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    Build();
    // Fatal assertion, since the next line indexes the second command.
    ASSERT_EQ(list_.commands.size(), 2u);
    const DrawCommand& quad = list_.commands[1];
    ASSERT_EQ(quad.indexCount, 6);
    EXPECT_EQ(quad.texture->GetName(), "circle");
    // A 1-unit circle at (1, 2): 100 pixels wide, centred at (300, 200) from the top left.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = list_.vertices[i];
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        EXPECT_EQ(v.r, 255);
        // 0.5 * 255 = 127.5, rounded up to 128.
        EXPECT_EQ(v.a, 128);
    }
    EXPECT_NEAR(minX, 250.0f, 1e-3f);
    EXPECT_NEAR(maxX, 350.0f, 1e-3f);
    EXPECT_NEAR(minY, 150.0f, 1e-3f);
    EXPECT_NEAR(maxY, 250.0f, 1e-3f);
    // The bottom left corner shows the texture's bottom left (v = 1 at the bottom row).
    EXPECT_FLOAT_EQ(list_.vertices[0].v, 1.0f);
    EXPECT_FLOAT_EQ(list_.vertices[0].y, 250.0f);
}

// The sprites are created in a different order from the expected one, and each visible one has its
// own texture so that it keeps its own command. At equal order the camera, at z = -10, sees z = 1
// as farther than z = -1, so ball precedes knob. The disabled sprite still has the circle texture,
// so it would show up by name if it were drawn.
TEST_F(DrawListTest, WorldRenderersSortByOrderThenFarToNearThenSceneOrder) {
    AddSprite("front", {0.0f, 0.0f, 0.0f}, 5)
        ->SetSprite(SpriteLibrary::Default().Get("ring_front"));
    AddSprite("back", {0.0f, 0.0f, 0.0f}, -5)->SetSprite(SpriteLibrary::Default().Get("ring_back"));
    AddSprite("near", {0.0f, 0.0f, -1.0f}, 0)->SetSprite(SpriteLibrary::Default().Get("knob"));
    AddSprite("far", {0.0f, 0.0f, 1.0f}, 0)->SetSprite(SpriteLibrary::Default().Get("ball"));
    AddSprite("hidden", {}, 0)->SetEnabled(false);
    Build();
    EXPECT_EQ(GeometryTextures(),
              (std::vector<std::string>{"ring_back", "ball", "knob", "ring_front"}));
}

TEST_F(DrawListTest, ConsecutiveQuadsOfOneTextureShareACommand) {
    AddSprite("a", {-1.0f, 0.0f, 0.0f}, 0);
    AddSprite("b", {1.0f, 0.0f, 0.0f}, 0);
    Build();
    // One clear plus one shared command, whose 12 indices are two quads of 6.
    ASSERT_EQ(list_.commands.size(), 2u);
    EXPECT_EQ(list_.commands[1].indexCount, 12);
}

TEST_F(DrawListTest, ALineIsASmoothEdgedStripOfItsWidthBlendingItsColours) {
    auto* line = GetScene().CreateObject("rope")->AddComponent<LineRenderer>();
    // Runs straight down the screen from (200, 400) to (200, 600), so the width lies along x. Each
    // end adds four vertices: 0 to 3 at the start, 4 to 7 at the end.
    line->SetPositions({{0.0f, 0.0f, 0.0f}, {0.0f, -2.0f, 0.0f}});
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.2f);
    line->SetStartColor(Color::White());
    line->SetEndColor(Color::Black());
    Build();
    ASSERT_EQ(list_.commands.size(), 2u);
    EXPECT_EQ(list_.commands[1].texture, nullptr);
    // Across each end: a clear outer edge, the solid strip's two edges, a clear outer edge;
    // the solid part is a pixel narrower than the 20 pixels, the clear edges a pixel wider.
    ASSERT_EQ(list_.vertices.size(), 8u);
    const auto& v = list_.vertices;
    // 0.2 units are 20 pixels, giving 20 - 1 = 19 for the solid part and 20 + 1 = 21 between the
    // outer edges.
    EXPECT_NEAR(std::fabs(v[1].x - v[2].x), 19.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(v[0].x - v[3].x), 21.0f, 1e-3f);
    EXPECT_EQ(v[0].a, 0);
    EXPECT_EQ(v[3].a, 0);
    EXPECT_EQ(v[1].a, 255);
    EXPECT_EQ(v[2].a, 255);
    EXPECT_NEAR(v[0].y, 400.0f, 1e-3f);
    EXPECT_NEAR(v[4].y, 600.0f, 1e-3f);
    // Vertices 1 and 5 are the same solid edge at the two ends, so they carry the pure start and
    // end colours.
    EXPECT_EQ(v[1].r, 255);
    EXPECT_EQ(v[5].r, 0);
    EXPECT_EQ(list_.indices.size(), 18u) << "three quads: the solid strip and two fringes";
}

TEST_F(DrawListTest, ALineThinnerThanAPixelFadesInsteadOfVanishing) {
    auto* line = GetScene().CreateObject("thread")->AddComponent<LineRenderer>();
    line->SetPositions({{0.0f, 0.0f, 0.0f}, {0.0f, -2.0f, 0.0f}});
    // 0.005 units * 100 = 0.5 pixels.
    line->SetStartWidth(0.005f);
    line->SetEndWidth(0.005f);
    Build();
    ASSERT_EQ(list_.vertices.size(), 8u);
    const auto& v = list_.vertices;
    // Half a pixel wide: the solid edges meet in the middle at half the colour's alpha.
    EXPECT_NEAR(v[1].x, v[2].x, 1e-3f);
    EXPECT_NEAR(v[1].a, 128, 1);
    // The clear edges still add a pixel in total: 0.5 + 1 = 1.5.
    EXPECT_NEAR(std::fabs(v[0].x - v[3].x), 1.5f, 1e-3f);
}

TEST_F(DrawListTest, CanvasesDrawAfterTheWorldInSortingOrderWithShadowsFirst) {
    // The sprite's order of 100 is far above both canvases' orders, yet it must still come before
    // them: sorting orders are not compared between world and overlay.
    AddSprite("ball", {}, 100);
    auto makeCanvas = [&](const std::string& name, int order) {
        auto* object = GetScene().CreateObject(name);
        object->AddComponent<RectTransform>();
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(order);
        return object;
    };
    // The higher canvas is created first, so creation order alone would give the wrong result.
    GameObject* top = makeCanvas("top", 2);
    GameObject* bottom = makeCanvas("bottom", 1);
    auto* label = GetScene().CreateObject("label", &top->GetTransform());
    label->AddComponent<RectTransform>()->SetSizeDelta({200.0f, 50.0f});
    auto* text = label->AddComponent<Text>();
    // The colour tag splits the string into two runs and does not appear in the drawn text itself.
    text->SetText("最佳 <color=#FF0000FF>12</color>");
    text->SetFontSize(30);
    auto* shadow = label->AddComponent<Shadow>();
    shadow->SetEffectColor({0.0f, 0.0f, 0.0f, 1.0f});
    // Canvas y points up, so -3 moves the shadow down, which is +3 in the output: (200, 400)
    // becomes (203, 403).
    shadow->SetEffectDistance({3.0f, -3.0f});
    auto* panel = GetScene().CreateObject("panel", &bottom->GetTransform());
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    Build();

    std::vector<DrawCommandType> types;
    for (const DrawCommand& command : list_.commands)
        types.push_back(command.type);
    // In order: the camera's clear, the sprite, the bottom canvas's panel, then the label's shadow
    // and the label. Sprite and panel stay separate commands because one has the circle texture
    // and the other has none.
    EXPECT_EQ(types, (std::vector<DrawCommandType>{
                         DrawCommandType::Clear, DrawCommandType::Geometry,
                         DrawCommandType::Geometry, DrawCommandType::Text, DrawCommandType::Text}));
    // The panel covers the whole overlay.
    const DrawCommand& panelCommand = list_.commands[2];
    EXPECT_EQ(panelCommand.texture, nullptr);
    // firstIndex points into the shared index array, whose entry in turn selects a vertex. Full
    // green identifies the panel.
    EXPECT_EQ(list_.vertices[list_.indices[panelCommand.firstIndex]].g, 255);

    ASSERT_EQ(list_.texts.size(), 2u);
    const DrawText& shadowText = list_.texts[0];
    const DrawText& mainText = list_.texts[1];
    EXPECT_EQ(mainText.center.x, 200.0f);
    EXPECT_EQ(mainText.center.y, 400.0f);
    EXPECT_EQ(shadowText.center.x, 203.0f);
    EXPECT_EQ(shadowText.center.y, 403.0f);
    EXPECT_FLOAT_EQ(mainText.fontSize, 30.0f);
    ASSERT_EQ(mainText.runs.size(), 2u);
    EXPECT_EQ(mainText.runs[0].utf8, "最佳 ");
    EXPECT_EQ(mainText.runs[1].utf8, "12");
    EXPECT_EQ(mainText.runs[1].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // The shadow's colour also replaces the colour from the tag, so the red run is black here.
    for (const TextRun& run : shadowText.runs)
        EXPECT_EQ(run.color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

// Of three images under one canvas, only the one in the half transparent group may leave geometry.
// The other two are dropped for different reasons: a group alpha of 0 and an inactive object.
TEST_F(DrawListTest, HiddenCanvasContentAndTransparentGroupsDrawNothing) {
    auto* root = GetScene().CreateObject("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* faded = GetScene().CreateObject("faded", &root->GetTransform());
    faded->AddComponent<RectTransform>();
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    faded->AddComponent<Image>();
    auto* half = GetScene().CreateObject("half", &root->GetTransform());
    half->AddComponent<RectTransform>();
    half->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    half->AddComponent<Image>();
    auto* hidden = GetScene().CreateObject("hidden", &root->GetTransform());
    hidden->AddComponent<RectTransform>();
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    Build();
    ASSERT_EQ(list_.commands.size(), 2u);
    // The index count matters as well as the command count: untextured quads can merge, so an
    // extra invisible one could hide inside the same command and make this 12.
    EXPECT_EQ(list_.commands[1].indexCount, 6);
    // The group's alpha multiplies into the vertex colour, 0.5 * 255 rounded to 128, which also
    // shows that the surviving quad is the half one.
    EXPECT_EQ(list_.vertices[0].a, 128);
}

TEST_F(DrawListTest, ACameraCanvasDrawsWithItsCameraInsideItsViewport) {
    // The lower half of the screen, which spans y = 400 to 800 in top left pixels.
    camera_->SetRect({0.0f, 0.0f, 1.0f, 0.5f});
    auto* object = GetScene().CreateObject("canvas");
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera_);
    auto* panel = GetScene().CreateObject("panel", &object->GetTransform());
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>();
    Build();
    ASSERT_EQ(list_.commands.size(), 2u);
    EXPECT_FLOAT_EQ(list_.commands[1].clip.y, 400.0f);
    float minY = 1e9f;
    // The panel is the only geometry, so the smallest y is its top edge. Stretched over the
    // canvas, it starts at 400, which shows the canvas is laid out in the camera's viewport and
    // not merely clipped to it.
    for (const DrawVertex& v : list_.vertices)
        minY = std::min(minY, v.y);
    EXPECT_FLOAT_EQ(minY, 400.0f);
}

TEST_F(DrawListTest, AWorldTextIsAnchoredAtItsPosition) {
    auto* object = GetScene().CreateObject("score");
    // One unit above the centre is 100 pixels up: 400 - 100 = 300.
    object->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* text = object->AddComponent<TextMesh>();
    text->SetText("42");
    text->SetFontSize(10);
    text->SetCharacterSize(0.5f);
    text->SetAnchor(TextAnchor::MiddleCenter);
    Build();
    ASSERT_EQ(list_.texts.size(), 1u);
    EXPECT_FLOAT_EQ(list_.texts[0].center.x, 200.0f);
    EXPECT_FLOAT_EQ(list_.texts[0].center.y, 300.0f);
    // Font size 10 at character size 0.5 comes to 0.5 world units, and 0.5 * 100 = 50 pixels.
    EXPECT_FLOAT_EQ(list_.texts[0].fontSize, 50.0f);  // half a unit
    EXPECT_EQ(list_.texts[0].alignment, TextAnchor::MiddleCenter);
}

}  // namespace
