#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/astract_feature.h"
#include "data/feature_settings.h"

/// The feature records of the designer data: the default record and one record per feature
/// component of the scene. Records are owned here and outlive the scenes that point at them.
class FeatureCatalog {
public:
    struct Feature {
        std::string name;
        AstractFeature::State state = AstractFeature::State::Testing;
        std::string ABGroup;
        std::shared_ptr<const FeatureSettings> settings;
    };

    /// Reads the catalog; throws AssetError naming the file, the entry and what is wrong.
    static FeatureCatalog Load(const std::filesystem::path& file);
    static FeatureCatalog Parse(std::string_view text, const std::string& fileName);

    const FeatureSettings& GetDefault() const { return *default_; }
    const std::vector<Feature>& GetFeatures() const { return features_; }

private:
    std::shared_ptr<const FeatureSettings> default_ = std::make_shared<FeatureSettings>();
    std::vector<Feature> features_;
};
