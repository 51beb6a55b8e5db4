// The win screen after a level. Until the rewards are built, its collect button goes home: the
// home screen becomes the root of the history again.
#pragma once

#include "game/UI/AUIPanel.h"

namespace game {

class WinPanel : public AUIPanel {
public:
    static WinPanel* Create(engine::RectTransform& layer);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnNormalCollectBtnClick();

    PushButton* m_normalCollectBtn = nullptr;
};

} // namespace game
