#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/sound_source.h"

/// The game's sounds, one instance per scene. Callers test the player's sound switch first;
/// playing is unconditional.
class Sounds : public engine::Component {
public:
    static inline engine::Handle<Sounds> instance;

    SoundSource poc;
    SoundSource woosh;
    SoundSource jingle;
    SoundSource flame;
    SoundSource bigBounce;
    /// The bounce variations; the scene sets at least one.
    std::vector<SoundSource> bounces;

    /// One of `bounces`, drawn uniformly on every read (a silent source when there is none).
    const SoundSource& randomBounce() const;

    void Awake() override;
};
