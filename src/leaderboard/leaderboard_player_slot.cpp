/*
 * Draws one leaderboard row and keeps what it shows in _slotInfo. Awake caches the row's rect,
 * Start connects the name field, and Initialize then fills the whole row, while the single setters
 * change one aspect of it later and update _slotInfo too. Each visual part is looked up through
 * its handle first, so a row lacking a part skips it.
 */
#include "leaderboard/leaderboard_player_slot.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void LeaderboardPlayerSlot::Awake() {
    _rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
}

void LeaderboardPlayerSlot::Start() {
    // The row's parts are set by its template after the component is added.
    if (engine::InputField* field = _playerNameInputField.Get()) {
        // The listener holds a handle instead of this, so an edit that ends after the row is gone
        // finds null and does nothing.
        engine::Handle<LeaderboardPlayerSlot> self = this;
        field->onEndEdit.AddListener([self](const std::string& text) {
            LeaderboardPlayerSlot* slot = self.Get();
            if (!slot) return;
            if (engine::InputField* f = slot->_playerNameInputField.Get()) f->SetText(text);
            slot->nameChanged.Invoke(text);
        });
    }
}

void LeaderboardPlayerSlot::Initialize(const LeaderboardSlotInfo& info) {
    _slotInfo = info;
    if (engine::RectTransform* rect = _rectTransform.Get()) {
        rect->SetAnchoredPosition(info.anchoredPosition);
    }
    SetRank(info.rank);
    if (engine::Image* flag = _flagIcon.Get()) {
        flag->SetSprite(info.playerInfo.playerFlag);
        flag->GetGameObject().SetActive(info.playerInfo.playerFlag != nullptr);
    }
    engine::InputField* field = _playerNameInputField.Get();
    if (field) {
        field->SetText(info.playerInfo.playerName);
        field->GetGameObject().SetActive(info.showScore);
    }
    if (engine::Text* name = _playerName.Get()) {
        name->SetText(info.playerInfo.playerName);
        // The label shows exactly when the editable field does not: a row with a field and
        // showScore shows the field, while an opponent's row, or one without a field, shows the
        // label.
        name->GetGameObject().SetActive(!field || !info.showScore);
    }
    SetScore(info.score);
    if (engine::Text* score = _score.Get()) score->GetGameObject().SetActive(info.showScore);
    if (engine::GameObject* outline = _outline.Get()) outline->SetActive(info.showScore);
    SetBackgroundColors(info.backgroundColors);
    // Also decides whether the rank text set above is visible.
    SetMedal(info.medal);
    for (const auto& fx : _fxValidation) {
        if (engine::GameObject* object = fx.Get()) object->SetActive(false);
    }
}

// Keeps _rank and _slotInfo.rank equal. Colours and medal stay as they were, so a caller moving
// the row to another band must set them as well.
void LeaderboardPlayerSlot::SetRank(int rank) {
    _rank = rank;
    _slotInfo.rank = rank;
    if (engine::Text* text = _rankTxt.Get()) text->SetText("#" + std::to_string(rank));
}

void LeaderboardPlayerSlot::SetScore(int score) {
    _slotInfo.score = score;
    if (engine::Text* text = _score.Get()) text->SetText(std::to_string(score));
}

void LeaderboardPlayerSlot::SetBackgroundColors(const LeaderboardBackgroundColors& colors) {
    _slotInfo.backgroundColors = colors;
    if (engine::Image* image = _background.Get()) image->SetColor(colors.backgroundColor);
    if (engine::Image* image = _rankBackground.Get()) image->SetColor(colors.rankBackgroundColor);
}

// The rank text is only hidden under a medal, so SetRank can go on updating it. The pointer is
// moved into _slotInfo last, after its other uses.
void LeaderboardPlayerSlot::SetMedal(std::shared_ptr<const engine::Sprite> medal) {
    const bool hasMedal = medal != nullptr;
    if (engine::Image* image = _medal.Get()) {
        image->SetSprite(medal);
        image->GetGameObject().SetActive(hasMedal);
    }
    if (engine::Text* text = _rankTxt.Get()) text->GetGameObject().SetActive(!hasMedal);
    _slotInfo.medal = std::move(medal);
}

void LeaderboardPlayerSlot::ShowValidation() {
    for (const auto& fx : _fxValidation) {
        if (engine::GameObject* object = fx.Get()) object->SetActive(true);
    }
}

// Gives 0 until Awake has cached the rect, so layout sums need an awakened row.
float LeaderboardPlayerSlot::Height() const {
    const engine::RectTransform* rect = _rectTransform.Get();
    return rect ? rect->GetSizeDelta().y : 0.0f;
}
