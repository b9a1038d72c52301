#pragma once

namespace engine {
class GameObject;
}
class UIManager;

/// The end-of-round parts of the UI tree, filling the controller's references: the extra-life
/// offer with its ten-second ring, the game-over screen (score, best, retry, home and the
/// revive button of the default advert placement) and the level-success screen; the last also
/// builds the leaderboard screen that both end screens start, with its points and bonus.
void BuildExtraLife(engine::GameObject& canvas, UIManager& ui);
void BuildGameOver(engine::GameObject& canvas, UIManager& ui);
void BuildLevelSuccess(engine::GameObject& canvas, UIManager& ui);
