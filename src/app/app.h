#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

struct FeatureSettings;

/// The application object: one instance for the whole run, kept across scene reloads. It owns
/// the current feature record and finishes start-up when the publisher services are ready.
class App : public engine::Component {
public:
    static inline engine::Handle<App> Instance;

    int targetFPS = 60;
    /// The current flag record; starts as the default record and is never absent while the
    /// game runs.
    const FeatureSettings* Features = nullptr;

    void Awake() override;
    void Start() override;
    void OnBrimbleInitialized();
};
