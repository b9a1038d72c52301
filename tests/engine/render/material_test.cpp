/*
 * Checks that a colour override on one renderer stays apart from the material it shares with
 * others. A drawn colour comes from the renderer's property block, then from the shared material,
 * then falls back to white. A block is changed by reading it from the renderer, editing it and
 * setting it back.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::SpriteRenderer;

namespace {

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, AnOverrideTintsOneRendererAndLeavesTheSharedLookUntouched) {
    auto shared = std::make_shared<Material>("Hoop");
    shared->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
    auto* first = GetScene().CreateObject("a")->AddComponent<SpriteRenderer>();
    auto* second = GetScene().CreateObject("b")->AddComponent<SpriteRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    MaterialPropertyBlock block;
    // A renderer with no override yields an empty block, so callers can read, add and set without
    // checking first.
    first->GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    first->SetPropertyBlock(block);

    EXPECT_EQ(first->GetDrawnColorProperty("_Color"), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(second->GetDrawnColorProperty("_Color"), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(shared->GetColor("_Color"), (Color{0.5f, 0.5f, 0.5f, 1.0f}));

    MaterialPropertyBlock copy;
    first->GetPropertyBlock(copy);
    EXPECT_EQ(copy.GetColor("_Color"), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // Setting an empty block removes the override, so the drawn colour returns from red to the
    // material's 0.5 grey.
    copy.Clear();
    first->SetPropertyBlock(copy);
    EXPECT_FALSE(first->HasPropertyBlock());
    EXPECT_EQ(first->GetDrawnColorProperty("_Color"), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST_F(MaterialTest, WithoutMaterialOrOverrideTheTintIsWhite) {
    auto* renderer = GetScene().CreateObject("a")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->GetDrawnColorProperty("_Color"), Color::White());
    // A block has no white fallback: a missing name reads as clear, and HasColor tells it from a
    // stored clear colour.
    MaterialPropertyBlock block;
    EXPECT_EQ(block.GetColor("_Missing"), Color::Clear());
    EXPECT_FALSE(block.HasColor("_Missing"));
}

}  // namespace
