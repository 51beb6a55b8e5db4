// One tab of the shop's tab bar: a push-button showing the content type's icon. A click reports the
// tab's type index through onClick. The current tab is not interactable and drawn larger, above the
// others.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Icon.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

class PushButton;

class ShopTabBtn : public engine::Behaviour {
public:
    static constexpr engine::Vector2 kSize{220.0f, 140.0f};

    // A tab named `name` under `parent` (placed by the tab bar's layout).
    static ShopTabBtn* Create(const std::string& name, engine::RectTransform* parent, int typeIndex,
                              engine::Icon icon, engine::Color iconColor);

    engine::Event<int> onClick;

    PushButton* m_pushBtn = nullptr;
    std::vector<engine::Image*> m_imgArray;
    int m_typeIndex = 0;

    bool IsInteractable() const;
    void SetIsInteractable(bool interactable);
    // The current tab: not interactable, larger and in front of its neighbours.
    void SetCurrent(bool current);

    void Awake() override;

private:
    void OnPushBtnClick();

    engine::Subscriptions m_subscriptions;
};

} // namespace game
