#pragma once

#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

/// Small builders for the services' own full-screen panels (adverts, consent, cohort menu).
/// Panels sit on their own canvas above the game and the banner, on a 1080 x 1920 reference.
namespace panel_builder {

/// A full-screen panel that catches every tap under it.
engine::GameObject* CreatePanel(engine::Scene& scene, const std::string& name, engine::Color color);
/// A label centred at position (reference pixels from the panel's centre).
engine::Text* AddLabel(engine::Scene& scene, engine::GameObject& panel, const std::string& text,
                       engine::Vec2 position, engine::Vec2 size, int fontSize);
/// A button with a label; onClick runs when it is tapped. Its position is in reference pixels
/// from `anchor`, a point of the panel from (0, 0) bottom left to (1, 1) top right.
engine::Text* AddButton(engine::Scene& scene, engine::GameObject& panel, const std::string& label,
                        engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick,
                        engine::Vec2 anchor = {0.5f, 0.5f});

}  // namespace panel_builder
