#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_event.h"
#include "leaderboard/leaderboard_slot_info.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

/// One row of the leaderboard: rank or medal, flag, name, and the player's score.
class LeaderboardPlayerSlot : public engine::Component {
public:
    /// Raised with the new name when the player ends editing the name field.
    engine::UIEvent<const std::string&> nameChanged;

    engine::Handle<engine::Text> _rankTxt;
    engine::Handle<engine::Text> _playerName;
    engine::Handle<engine::Text> _score;
    engine::Handle<engine::Image> _background;
    engine::Handle<engine::Image> _rankBackground;
    engine::Handle<engine::Image> _medal;
    engine::Handle<engine::Image> _flagIcon;
    engine::Handle<engine::GameObject> _outline;
    std::vector<engine::Handle<engine::GameObject>> _fxValidation;
    /// Absent on rows whose name cannot be edited.
    engine::Handle<engine::InputField> _playerNameInputField;
    int _rank = 0;
    engine::Handle<engine::RectTransform> _rectTransform;
    LeaderboardSlotInfo _slotInfo;

    void Awake() override;
    void Start() override;

    /// Draws `info` and hides the validation effects.
    void Initialize(const LeaderboardSlotInfo& info);
    void SetRank(int rank);
    void SetScore(int score);
    void SetBackgroundColors(const LeaderboardBackgroundColors& colors);
    /// Shows the medal in place of the rank text, or the rank text when there is none.
    void SetMedal(std::shared_ptr<const engine::Sprite> medal);
    void ShowValidation();
    float Height() const;
};
