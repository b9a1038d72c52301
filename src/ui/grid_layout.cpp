/*
 * Gives each placed child a cell number and derives its row and column from it, overriding the
 * child's anchors, pivot and size. Fewer than one column leaves everything as it was, which also
 * avoids a division by zero.
 */
#include "ui/grid_layout.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

void GridLayout::Arrange() {
    auto* own = GetComponent<engine::RectTransform>();
    if (!own || columns < 1) return;
    float rowWidth = columns * cellSize.x + (columns - 1) * spacing.x;
    // Four 90-wide cells with gaps of 10 take 390, so a 430-wide element starts them at 20. A
    // partly filled last row starts there too.
    float left = (own->GetRect().width - rowWidth) * 0.5f;
    int index = 0;
    for (engine::Transform* child : GetTransform().GetChildren()) {
        engine::GameObject& object = child->GetGameObject();
        if (!object.IsActiveSelf() || object.IsPendingDestroy()) continue;
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) continue;
        int column = index % columns;
        int row = index / columns;
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        rect->SetSizeDelta(cellSize);
        rect->SetAnchoredPosition(
            {left + column * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)});
        ++index;
    }
}
