#pragma once

#include <string>

#include "engine/scene/component.h"

/// A cohort-tested feature: installs its record when applied. The name is spelled so.
class AstractFeature : public engine::Component {
public:
    enum class State {
        Testing = 0,    ///< applied only when the player's cohort is ABGroup
        Validated = 1,  ///< always applied
    };

    State state = State::Testing;
    std::string ABGroup;

    /// Applies when the player's cohort equals ABGroup (ordinal comparison).
    void ApplyTesting();
    void ForceApplyTesting() { OnApplyTesting(); }

protected:
    virtual void OnApplyTesting() = 0;
};
