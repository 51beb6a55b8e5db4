// The home screen shown between runs, over the loaded level: the game's title, the play button and the
// buttons of the shop, the missions and the settings. Opened by the scene manager as the root panel.
#pragma once

#include "game/UI/AUIPanel.h"

namespace game {

class MainPanel : public AUIPanel {
public:
    static MainPanel* Create(engine::RectTransform& layer);

    PushButton* startButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartButtonClick();
    void OnShopButtonClick();
    void OnMissionButtonClick();
    void OnSettingsButtonClick();

    PushButton* m_shopBtn = nullptr;
    PushButton* m_missionBtn = nullptr;
    PushButton* m_settingsBtn = nullptr;
};

} // namespace game
