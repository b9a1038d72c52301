#pragma once

#include <string>
#include <vector>

class BallParameters;
class UIManager;

/// What the skins screen does (BuildSkinScreen builds it): its list of entries, the selection,
/// its opening and closing, and the unlock announcements of a skin (banner, pop-up,
/// description). The entries are the UI manager's `skins`.
class SkinsScreen {
public:
    explicit SkinsScreen(UIManager& ui) : ui_(ui) {}

    void InitSkins(const std::vector<const BallParameters*>& prefabs);
    void SelectSkin(const std::string& id);
    void Open();
    void Close();
    void CheckPendingUnlockedSkins();
    void ShowUnlockSkinNotification(const BallParameters& p);
    void ShowUnlockSkinPopUp(const BallParameters& p);
    void ShowUnlockSkinDescription(const BallParameters& p);

private:
    UIManager& ui_;
    std::string selectedSkinId_;
};
