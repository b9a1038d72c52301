/*
 * Builds the anchor object: a knob sprite, a rope line and an empty container become its children,
 * and the BallAnchor on the root gets references to all three, which its swing, cut and drawing
 * code works through.
 */
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball_anchor.h"
#include "game/draw_orders.h"
#include "game/template_parts.h"

namespace {

constexpr float kRopeWidth = 0.06f;

}  // namespace

engine::GameObject* AnchorTemplate(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* root = scene.CreateObject("Anchor", parent);
    root->SetTag("Anchor");

    engine::SpriteRenderer* point =
        AddSprite(*AddChild(scene, "Point", *root), engine::SpriteLibrary::Default().Get("knob"),
                  draw_orders::kAnchor);

    auto* line =
        scene.CreateObject("Rope", &root->GetTransform())->AddComponent<engine::LineRenderer>();
    line->SetStartWidth(kRopeWidth);
    line->SetEndWidth(kRopeWidth);
    line->SetSortingOrder(draw_orders::kRope);

    engine::GameObject* container = scene.CreateObject("BallContainer", &root->GetTransform());

    auto* anchor = root->AddComponent<BallAnchor>();
    anchor->references.line = line;
    anchor->references.point = point;
    anchor->references.ballContainer = container;
    // The container hangs one rope length straight below the root, so turning the root swings
    // whatever is parented to the container along an arc.
    container->GetTransform().SetLocalPosition({0.0f, -anchor->references.ropeSize, 0.0f});
    return root;
}
