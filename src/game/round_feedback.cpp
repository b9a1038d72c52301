/*
 * Turns the round's moments into vibration and sound, with Vibrate and Play checking the player's
 * switches at each cue. A pass that is not perfect gives no cue here.
 */
#include "game/round_feedback.h"

#include "game/player_switches.h"
#include "game/round_events.h"
#include "game/scoring_rules.h"
#include "ui/sounds.h"
#include "ui/vibration_utils.h"

namespace round_feedback {

namespace {

// Takes a pointer to a member, so the sound is looked up only once a Sounds instance is known to
// exist.
void Play(const SoundSource Sounds::*source) {
    if (!player_switches::IsSoundEnabled()) return;
    if (Sounds* sounds = Sounds::instance.Get()) (sounds->*source).Play();
}

void Vibrate(VibrationUtils::VibrationType type) {
    if (player_switches::IsVibrationEnabled()) VibrationUtils::Vibrate(type);
}

}  // namespace

void RopeCut() {
    Vibrate(VibrationUtils::VibrationType::Light);
    Play(&Sounds::poc);
}

void Pass(const HoopPass& pass) {
    if (!pass.isPerfect) return;
    if (pass.chain >= scoring_rules::kBurnChain) {
        Vibrate(VibrationUtils::VibrationType::Triple);
        // Equality holds only for the pass that reaches kBurnChain; longer chains get the big
        // bounce.
        Play(pass.chain == scoring_rules::kBurnChain ? &Sounds::flame : &Sounds::bigBounce);
    } else {
        Play(&Sounds::woosh);
    }
}

}  // namespace round_feedback
