/*
 * Clears the round flags on the first call; later calls change nothing.
 */
#include "app/game_manager_template.h"

void GameManagerTemplate::GameInit() {
    if (HasGameInit) return;
    HasGameInit = true;
    HasGameStarted = false;
    HasGameEnded = false;
}
