#pragma once

namespace engine {
class GameObject;
}
class UIManager;

/// The play screens' parts of the UI tree, filling the controller's references: the flash
/// (first, under everything), the centre best score, the heads-up display (score, side best
/// score, next-skin ring, level bar) and the hidden templates of the floating texts.
void BuildFlash(engine::GameObject& canvas, UIManager& ui);
void BuildBestScoreCenter(engine::GameObject& canvas, UIManager& ui);
void BuildHud(engine::GameObject& canvas, UIManager& ui);
void BuildFloatingTexts(engine::GameObject& canvas, UIManager& ui);
