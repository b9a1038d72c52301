#include "app/ball_on_rope_feature.h"

#include "app/app.h"

void BallOnRopeFeature::OnApplyTesting() {
    // A record left unset in the scene would leave the game without flags: keep the current one.
    if (featureSettings && App::Instance) App::Instance->Features = featureSettings;
}
