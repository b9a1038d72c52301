/*
 * Builds the leaderboard's rows once and redraws them around the player's current rank. Fill
 * settles the player's name and flag, UpdateSlots places and draws each row from the rank logic's
 * fields, and FocusOnSlotIndex then shifts the container. The rank logic has to be initialised
 * before Fill, because the rows read PlayerRank and PreviousScore from it. The player's name goes
 * through the preferences, so a later Fill without a name finds it again.
 */
#include "leaderboard/leaderboard_layout_ui.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "leaderboard/leaderboard_const.h"
#include "leaderboard/leaderboard_player_slot.h"
#include "leaderboard/leaderboard_rank_logic.h"
#include "leaderboard/leaderboard_settings.h"
#include "profiles/randomize_flag.h"
#include "profiles/randomize_pseudo.h"
#include "util/saturating.h"

LeaderboardLayoutUI::LeaderboardLayoutUI(LeaderboardLayout& leaderboard,
                                         const LeaderboardData& data,
                                         engine::RectTransform& slotParent,
                                         LeaderboardRankLogic& rankLogic)
    : _leaderboard(leaderboard),
      _leaderboardData(data),
      _slotParent(&slotParent),
      RankLogic(rankLogic) {
    engine::GameObject& parent = slotParent.GetGameObject();
    LeaderboardPlayerSlot* player = data.slotPrefab(parent);
    PlayerSlot = player;
    // Starts at 1 because the player's row already takes one of the slotCount places: 7 slots give
    // 1 player row and 6 opponents.
    for (int i = 1; i < data.slotCount; ++i) {
        _slots.emplace_back(data.slotPrefab(parent));
    }
    engine::Vec2 size = slotParent.GetSizeDelta();
    // Adds to the height the container already has: rows of 100 with a spacing of 10 and 7 slots
    // add 770.
    size.y += (player->Height() + data.spacing) * static_cast<float>(data.slotCount);
    slotParent.SetSizeDelta(size);
    // The listener captures this, so the object must stay alive at the same address for as long as
    // the row can raise the event.
    player->nameChanged.AddListener([this](const std::string& name) { OnNameChanged(name); });
}

void LeaderboardLayoutUI::Fill(const LeaderboardPlayerInfo* playerInfo) {
    if (!playerInfo || playerInfo->playerName.empty()) {
        _playerInfo.playerName = engine::Engine::Get().GetPrefs().GetString(
            LeaderboardConst::playerNameLeaderboardKey, LeaderboardConst::defaultPlayerName);
        _playerInfo.playerFlag = playerInfo ? playerInfo->playerFlag : nullptr;
    } else {
        _playerInfo = *playerInfo;
        OnNameChanged(playerInfo->playerName);
    }
    UpdateSlots();
    // Has to follow UpdateSlots, which gives the player's row the _rank read here.
    FocusOnSlotIndex(PlayerSlot->_rank < _leaderboardData.playerSlotIndex ? 2 : 1);
}

void LeaderboardLayoutUI::UpdateSlots() {
    LeaderboardPlayerSlot* player = PlayerSlot.Get();
    const float h = player->Height();
    const int r = RankLogic.PlayerRank;
    // Rank offset of the top row from the player's. With playerSlotIndex 3, rank 50 gives -3, so
    // the rows run 47, 48, 49, 50 and on, with the player at i = 3; rank 2 gives 0, so the player
    // is the top row.
    const int o = r < _leaderboardData.playerSlotIndex ? 0 : -_leaderboardData.playerSlotIndex;
    // Counts opponents apart from i, since the player's row is not in _slots; this keeps _slots in
    // top-to-bottom order.
    size_t next = 0;
    for (int i = 0; i < _leaderboardData.slotCount; ++i) {
        const engine::Vec2 p{0.0f, -(h + _leaderboardData.spacing) * static_cast<float>(i)};
        if (o + i == 0) {
            LeaderboardSlotInfo info;
            info.anchoredPosition = p;
            info.rank = r;
            info.backgroundColors = RankLogic.GetBackgroundColorsByRank(r, true);
            info.medal = RankLogic.GetMedalByRank(r);
            info.score = RankLogic.PreviousScore;
            info.playerInfo = _playerInfo;
            info.showScore = true;
            player->Initialize(info);
        } else if (next < _slots.size()) {
            // Rows around a rank at the integer limit repeat it instead of wrapping round.
            DrawOpponent(*_slots[next++].Get(), SaturatingAdd(r, o + i), p);
        }
    }
}

void LeaderboardLayoutUI::DrawOpponent(LeaderboardPlayerSlot& slot, int rank,
                                       engine::Vec2 position) const {
    LeaderboardSlotInfo info;
    info.anchoredPosition = position;
    info.rank = rank;
    info.backgroundColors = RankLogic.GetBackgroundColorsByRank(rank, false);
    info.medal = RankLogic.GetMedalByRank(rank);
    info.playerInfo.playerName =
        RandomizePseudo::GetRandomPseudo(_leaderboardData.pseudoPool, 1, -1);
    info.playerInfo.playerFlag = RandomizeFlag::GetRandomFlagSprite(_leaderboardData.flagPool);
    slot.Initialize(info);
}

float LeaderboardLayoutUI::RowStep() const {
    return PlayerSlot.Get()->Height() + _leaderboardData.spacing;
}

void LeaderboardLayoutUI::FocusOnSlotIndex(int k) {
    engine::RectTransform* parent = _slotParent.Get();
    if (!parent) return;
    // Without opponents the height counts as 0 and only the spacing shifts the container. Rows of
    // 100 with a spacing of 10 and k = 2 give y = -220.
    const float h = _slots.empty() ? 0.0f : _slots.front().Get()->Height();
    engine::Vec2 position = parent->GetAnchoredPosition();
    position.y = -(h + _leaderboardData.spacing) * static_cast<float>(k);
    parent->SetAnchoredPosition(position);
}

void LeaderboardLayoutUI::Clear() {
    LeaderboardPlayerSlot* player = PlayerSlot.Get();
    FocusOnSlotIndex(player->_rank >= _leaderboardData.playerSlotIndex ? 1 : 0);
    if (engine::RectTransform* parent = _slotParent.Get()) {
        engine::Transform& row = player->GetTransform();
        // The climb may have drawn the row under another parent, so it is moved back only when its
        // parent differs.
        if (row.GetParent() != &parent->GetTransform()) {
            row.SetParent(&parent->GetTransform(), false);
        }
        row.SetAsLastSibling();
    }
}

// Reached both from Fill with a given name and from the row's nameChanged event.
void LeaderboardLayoutUI::OnNameChanged(const std::string& name) {
    _playerInfo.playerName = name;
    engine::Engine::Get().GetPrefs().SetString(LeaderboardConst::playerNameLeaderboardKey, name);
}
