/*
 * Covers small helpers for texts, colours and lists on objects made in an empty scene. Some
 * effects are immediate, while mirrored texts and destroyed objects are checked only after a frame
 * has been stepped.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"
#include "ui/color_utils.h"
#include "ui/text_thick.h"
#include "ui/ui_text_thickness.h"
#include "util/list_utils.h"

namespace {

class TextThickTest : public EngineTest {
protected:
    engine::Text* Label(const char* name) {
        return GetScene().CreateObject(name)->AddComponent<engine::Text>();
    }
};

// SetText() writes to three labels but GetText() reads only the first, so a change made directly
// to the shadow must not show up in the result.
TEST_F(TextThickTest, WritingSetsAllThreeLabelsAndReadingTakesTheMainOne) {
    auto* thick = GetScene().CreateObject("thick")->AddComponent<TextThick>();
    thick->references = {Label("text"), Label("thickness"), Label("shadow")};
    thick->SetText("完美 x3");
    EXPECT_EQ(thick->references.textThickness->GetText(), "完美 x3");
    EXPECT_EQ(thick->references.textShadow->GetText(), "完美 x3");
    thick->references.textShadow->SetText("changed");
    EXPECT_EQ(thick->GetText(), "完美 x3");
}

// Without a target the mirror must leave its own label alone. Once a target is set, the copy
// happens in the next frame's update, not on assignment.
TEST_F(TextThickTest, AMirrorCopiesItsTargetOnlyWhenSet) {
    engine::GameObject* object = GetScene().CreateObject("mirror");
    engine::Text* own = object->AddComponent<engine::Text>();
    own->SetText("own");
    auto* mirror = object->AddComponent<UITextThickness>();
    StepFrames(1);
    EXPECT_EQ(own->GetText(), "own");
    engine::Text* target = Label("target");
    target->SetText("12");
    mirror->target = target;
    StepFrames(1);
    EXPECT_EQ(own->GetText(), "12");
}

// Two renderers share one material. The override must live in the first one's property block,
// because writing to the material would recolour the second as well.
TEST_F(TextThickTest, ColourOverridesLeaveTheSharedMaterialUntouched) {
    auto shared = std::make_shared<engine::Material>("hoop");
    shared->SetColor("_BaseColor", engine::Color(1, 1, 1, 1));
    auto* a = GetScene().CreateObject("a")->AddComponent<engine::SpriteRenderer>();
    auto* b = GetScene().CreateObject("b")->AddComponent<engine::SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    ColorUtils::SetURPPropertyBlockColor(*a, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(a->GetDrawnColorProperty("_BaseColor"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(b->GetDrawnColorProperty("_BaseColor"), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(shared->GetColor("_BaseColor"), engine::Color(1, 1, 1, 1));
    ColorUtils::ClearPropertyBlock(*a);
    EXPECT_FALSE(a->HasPropertyBlock());

    auto other = std::make_shared<engine::Material>("other");
    ColorUtils::SetMaterial(*a, other, 1);  // refused: one material per renderer
    EXPECT_EQ(a->GetSharedMaterial(), shared);
    ColorUtils::SetMaterial(*a, other, 0);
    EXPECT_EQ(a->GetSharedMaterial(), other);
}

TEST_F(TextThickTest, ClearAndDestroyRemovesTheObjectsAndEmptiesTheList) {
    // The third handle is empty on purpose: clearing has to get past entries that point to
    // nothing.
    std::vector<engine::Handle<engine::Text>> list = {Label("1"), Label("2"), {}};
    engine::Handle<engine::GameObject> first = &list[0]->GetGameObject();
    ListUtils::ClearAndDestroy(list);
    EXPECT_TRUE(list.empty());
    // The list is empty at once, but the objects are checked after a frame. The handle taken
    // beforehand then tests false instead of dangling.
    StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(GetScene().Find("2"), nullptr);
}

}  // namespace
