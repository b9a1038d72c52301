/*
 * Walks the children in order with a running offset from the top edge, which grows by each placed
 * child's height plus the spacing.
 */
#include "ui/column_layout.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

void ColumnLayout::Arrange() {
    float top = 0.0f;
    for (engine::Transform* child : GetTransform().GetChildren()) {
        engine::GameObject& object = child->GetGameObject();
        if (!object.IsActiveSelf() || object.IsPendingDestroy()) continue;
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) continue;
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        // Heights 100 and 50 with spacing 20 put the tops at 0 and -120, as y points up.
        rect->SetAnchoredPosition({0.0f, -top});
        top += rect->GetSizeDelta().y + spacing;
    }
}
