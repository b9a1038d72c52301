/*
 * Copies the manager's score into the texts after the frame's updates, and calls SetText only
 * where the shown number differs.
 */
#include "game/robot_ball.h"

#include <string>

#include "engine/render/text_mesh.h"
#include "game/game_manager.h"

void RobotBall::LateUpdate() {
    GameManager* manager = GameManager::instance.Get();
    if (!manager) return;
    std::string score = std::to_string(manager->score);
    for (const auto& handle : _scoreTexts) {
        engine::TextMesh* text = handle.Get();
        if (text && text->GetText() != score) text->SetText(score);
    }
}
