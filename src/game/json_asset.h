#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

/// Checked reading of one designer JSON file: every failure is an AssetError naming the file,
/// the entry (a dotted path such as "ball.radius") and what is wrong.
class JsonAsset {
public:
    /// The whole text of `file`; AssetError when it cannot be read.
    static std::string ReadText(const std::filesystem::path& file);

    /// Parses `text`; AssetError when it is not a JSON object.
    JsonAsset(std::string_view text, std::string file);

    const nlohmann::json& Root() const { return root_; }
    /// The file named in errors.
    const std::string& File() const { return file_; }

    /// The object under `key` of `parent` (entry names the parent).
    const nlohmann::json& Object(const nlohmann::json& parent, const char* key,
                                 const std::string& entry) const;
    /// A number in [min, max].
    float Number(const nlohmann::json& parent, const char* key, const std::string& entry, float min,
                 float max) const;
    /// A two-number list [x, y], each in [min, max].
    engine::Vec2 Vector(const nlohmann::json& parent, const char* key, const std::string& entry,
                        float min, float max) const;
    /// Refuses members of `object` that are not in `known`.
    void OnlyKnown(const nlohmann::json& object, const std::string& entry,
                   std::initializer_list<std::string_view> known) const;

private:
    const nlohmann::json& Member(const nlohmann::json& parent, const char* key,
                                 const std::string& entry) const;
    static std::string Path(const std::string& entry, const char* key);

    nlohmann::json root_;
    std::string file_;
};
