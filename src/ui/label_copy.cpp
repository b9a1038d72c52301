/*
 * Builds a second label by hand, copying the transform, the rectangle, the shadows and the text
 * settings one property at a time. Other components and child objects of the source are not
 * carried over. The result belongs to the scene, and the caller has to activate its object before
 * it can show.
 */
#include "ui/label_copy.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

engine::Text* CopyLabel(const engine::Text& source) {
    engine::GameObject& original = source.GetGameObject();
    engine::Transform& from = original.GetTransform();
    engine::GameObject* copy =
        original.GetScene().CreateObject(original.GetName() + "(Clone)", from.GetParent());
    // Switched off before any component is added, so a half-configured label is never active.
    copy->SetActive(false);
    engine::Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());

    // Anchors and pivot are set before the position, because an anchored position is measured from
    // them.
    if (auto* rect = original.GetComponent<engine::RectTransform>()) {
        auto* copyRect = copy->AddComponent<engine::RectTransform>();
        copyRect->SetAnchors(rect->GetAnchorMin(), rect->GetAnchorMax());
        copyRect->SetPivot(rect->GetPivot());
        copyRect->SetAnchoredPosition(rect->GetAnchoredPosition());
        copyRect->SetSizeDelta(rect->GetSizeDelta());
    }
    // A label can carry several shadow effects, so all of them are collected and recreated in the
    // same order.
    std::vector<engine::Shadow*> shadows;
    original.GetComponents(shadows);
    for (const engine::Shadow* shadow : shadows) {
        auto* copyShadow = copy->AddComponent<engine::Shadow>();
        copyShadow->SetEffectColor(shadow->GetEffectColor());
        copyShadow->SetEffectDistance(shadow->GetEffectDistance());
        copyShadow->SetUseGraphicAlpha(shadow->GetUseGraphicAlpha());
    }
    auto* text = copy->AddComponent<engine::Text>();
    text->SetColor(source.GetColor());
    text->SetRaycastTarget(source.GetRaycastTarget());
    text->SetText(source.GetText());
    text->SetFontSize(source.GetFontSize());
    text->SetFontStyle(source.GetFontStyle());
    text->SetAlignment(source.GetAlignment());
    text->SetLineSpacing(source.GetLineSpacing());
    text->SetSupportRichText(source.GetSupportRichText());
    text->SetResizeTextForBestFit(source.GetResizeTextForBestFit());
    text->SetResizeTextMinSize(source.GetResizeTextMinSize());
    text->SetResizeTextMaxSize(source.GetResizeTextMaxSize());
    text->SetHorizontalOverflow(source.GetHorizontalOverflow());
    text->SetVerticalOverflow(source.GetVerticalOverflow());
    return text;
}
