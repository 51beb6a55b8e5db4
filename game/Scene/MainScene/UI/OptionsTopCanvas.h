// The second top bar: the options (settings) button in the top-left corner; it slides in and out.
#pragma once

#include "game/UI/AUITopCanvas.h"

namespace game {

class PushButton;

class OptionsTopCanvas : public AUITopCanvas {
public:
    static OptionsTopCanvas* Create(engine::RectTransform& layer);

    void SetVisible(bool visible) override;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSettingsBtnClick();

    PushButton* m_settingsBtn = nullptr;
};

} // namespace game
