/*
 * Awake publishes the component through Instance and Start runs GameInit. GameStart and GameEnd
 * may be called in any order, as neither checks the other flags.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

/// A minimal round controller for template scenes: three state flags.
class GameManagerTemplate : public engine::Component {
public:
    // The component that woke last is the one found here.
    static inline engine::Handle<GameManagerTemplate> Instance;

    bool HasGameInit = false;
    bool HasGameStarted = false;
    bool HasGameEnded = false;

    void Awake() override { Instance = this; }
    void Start() override { GameInit(); }
    void GameInit();
    void GameStart() { HasGameStarted = true; }
    void GameEnd() { HasGameEnded = true; }
};
