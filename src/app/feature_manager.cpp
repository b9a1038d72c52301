/*
 * Collects the features once and walks the list twice, so a Testing record is applied after the
 * Validated ones wherever the objects sit in the hierarchy.
 */
#include "app/feature_manager.h"

#include <vector>

#include "app/astract_feature.h"
#include "engine/scene/game_object.h"

void FeatureManager::Initialize() {
    std::vector<AstractFeature*> features;
    GetGameObject().GetComponentsInChildren(features);
    for (AstractFeature* feature : features) {
        if (feature->state == AstractFeature::State::Validated) feature->ForceApplyTesting();
    }
    for (AstractFeature* feature : features) {
        if (feature->state == AstractFeature::State::Testing) feature->ApplyTesting();
    }
}
