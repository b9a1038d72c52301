/*
 * Applies the feature only on an exact, case-sensitive cohort match.
 */
#include "app/astract_feature.h"

#include "services/brimble.h"

void AstractFeature::ApplyTesting() {
    if (Brimble::GetPlayerCohort() == ABGroup) OnApplyTesting();
}
