/*
 * Stores colours by name in an ordered map whose transparent comparator lets a string_view be
 * looked up without building a std::string; a string is made only when SetColor inserts a new
 * name.
 */
#include "engine/render/material.h"

#include <utility>

namespace engine {

void ColorProperties::SetColor(std::string_view name, Color color) {
    auto it = colors_.find(name);
    if (it != colors_.end()) {
        it->second = color;
    } else {
        colors_.emplace(std::string(name), color);
    }
}

Color ColorProperties::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : Color::Clear();
}

bool ColorProperties::HasColor(std::string_view name) const {
    return colors_.find(name) != colors_.end();
}

Material::Material(std::string name) : name_(std::move(name)) {
    SetColor(kMainColorProperty, Color::White());
}

}  // namespace engine
