#pragma once

#include "engine/scene/handle.h"
#include "util/singleton_mb.h"

/// Applies the feature components on its object and below: validated ones first, then the
/// testing ones of the player's cohort, so the last applied record is current.
class FeatureManager : public SingletonMB<FeatureManager> {
public:
    static inline engine::Handle<FeatureManager> instance;

    void Awake() override { instance = this; }
    void Start() override { Initialize(); }
    /// May run more than once; each run re-applies.
    void Initialize();
};
