// A standalone vibration toggle: a button whose picture shows the current setting (m_vibration on,
// m_noVibration off). A click inverts the saved vibration setting, copies it to the haptics switch,
// plays one medium-impact pulse (felt only when vibration is now on) and shows the new picture.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>

namespace engine {
class RectTransform;
} // namespace engine

namespace game {

class PushButton;

class VibrateButton : public engine::Behaviour {
public:
    static VibrateButton* Create(const std::string& name, engine::RectTransform& parent,
                                 engine::Vector2 anchor, engine::Vector2 position);

    PushButton* pushButton() const { return m_pushButton; }
    // The picture shown now.
    std::shared_ptr<const engine::Sprite> picture() const;
    bool showsVibrationOn() const;

    void Awake() override;
    void Start() override;

private:
    void OnClick();
    void Refresh();

    PushButton* m_pushButton = nullptr;
    std::shared_ptr<const engine::Sprite> m_vibration;
    std::shared_ptr<const engine::Sprite> m_noVibration;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
