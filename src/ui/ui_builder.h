#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/text_anchor.h"
#include "engine/scene/handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class TextThick;

/// Small builders of the game's UI tree, in canvas units of the 450 x 800 reference layout, and
/// its shared look: white text on a dark outline reads on every skin's background.
namespace ui_build {

// Where an element is anchored in its parent (also its pivot).
inline constexpr engine::Vec2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};

inline constexpr engine::Color kInk{0.08f, 0.09f, 0.16f, 1.0f};
// Panels cover what is below them completely: nothing of the screen under a panel reads through.
inline constexpr engine::Color kPanel{0.12f, 0.14f, 0.24f, 1.0f};
inline constexpr engine::Color kPanelLight{0.22f, 0.25f, 0.38f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.25f, 1.0f};
inline constexpr engine::Color kGoldShadow{0.62f, 0.42f, 0.05f, 1.0f};
inline constexpr engine::Color kGreen{0.22f, 0.80f, 0.45f, 1.0f};
inline constexpr engine::Color kGreenShadow{0.06f, 0.42f, 0.20f, 1.0f};
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr engine::Color kIconOnFace{0.0f, 0.0f, 0.0f, 0.62f};

/// An element anchored (and pivoted) at `anchor` of its parent, at `position` from there.
engine::RectTransform* AddRect(engine::GameObject& parent, const std::string& name,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
/// An element covering its whole parent.
engine::RectTransform* AddStretch(engine::GameObject& parent, const std::string& name);

/// An image with a library sprite (none for a plain rectangle); it does not catch the pointer.
engine::Image* AddImage(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size, std::string_view sprite,
                        engine::Color color);
/// A full-size image that catches the pointer (a backdrop that keeps taps off what is below).
engine::Image* AddBackdrop(engine::GameObject& parent, const std::string& name,
                           engine::Color color);
/// A label that does not catch the pointer.
engine::Text* AddText(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, const std::string& text,
                      int fontSize, engine::Color color = engine::Color::White(),
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
/// Outlines the graphic on `object` with four copies of it in `color`, `width` units off
/// diagonally, drawn before it: a text stays readable over any background.
void AddOutline(engine::GameObject& object, engine::Color color = kInk, float width = 2.0f);
/// A white thick text: an ink outline, a dark thickness copy and a soft shadow behind it.
TextThick* AddTextThick(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size, const std::string& text,
                        int fontSize);

/// A click action that runs `operation` on `target` while it exists.
template <class T>
std::function<void()> Bind(T& target, void (T::*operation)()) {
    engine::Handle<T> handle = &target;
    return [handle, operation] {
        if (T* t = handle.Get()) (t->*operation)();
    };
}

/// Makes the object clickable: a click runs `onClick`. The object needs a graphic to be hit.
engine::Button* MakeButton(engine::GameObject& object, std::function<void()> onClick);

/// A raised key: a face over its shadow, the face dropping while pressed.
struct RaisedButton {
    engine::GameObject* root = nullptr;
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Image* shadow = nullptr;
    engine::Text* label = nullptr;
};
RaisedButton AddRaisedButton(engine::GameObject& parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             engine::Color face, engine::Color shadow, const std::string& label,
                             int fontSize, engine::Color labelColor, std::string_view icon,
                             std::function<void()> onClick);

/// A flat text button on a plate that white text reads on.
engine::Button* AddTextButton(engine::GameObject& parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                              const std::string& label, int fontSize, std::function<void()> onClick,
                              engine::Text** labelOut = nullptr);

/// A round icon button (close, settings...).
engine::Button* AddIconButton(engine::GameObject& parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 position, float size,
                              std::string_view icon, engine::Color background,
                              engine::Color iconColor, std::function<void()> onClick);

}  // namespace ui_build
