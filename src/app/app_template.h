#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

/// A minimal application object for template scenes: same single-instance rule as App, without
/// the publisher services.
class AppTemplate : public engine::Component {
public:
    static inline engine::Handle<AppTemplate> Instance;

    int targetFPS = 30;

    void Awake() override;
    void Start() override;
};
