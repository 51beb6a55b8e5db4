/*
 * Turns a push-button into a tab by adding this component to the button's own object. Awake
 * connects to the button's click, which is raised again as onClick with the type index. The button
 * alone holds the interactable state, and SetCurrent changes one tab only, so moving the selection
 * takes a call on the old tab and one on the new.
 */
#include "game/Scene/MainScene/UI/ShopTabBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"

namespace game {

ShopTabBtn* ShopTabBtn::Create(const std::string& name, engine::RectTransform* parent, int typeIndex,
                               engine::Icon icon, engine::Color iconColor) {
    // Built whole before it wakes.
    engine::Runtime::ConstructionScope scope;
    PushButton::Look look;
    look.color = UIFactory::kPurple;
    look.size = kSize;
    look.icon = icon;
    look.bounceOnClick = true;
    PushButton* button = PushButton::Create(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, look);
    button->SetIconColor(iconColor);
    auto* tab = button->gameObject().AddComponent<ShopTabBtn>();
    // Must be set before the construction scope ends, because Awake uses m_pushBtn without a null
    // test.
    tab->m_pushBtn = button;
    tab->m_typeIndex = typeIndex;
    // The path follows the button's inner hierarchy; if it is not found, m_imgArray just stays
    // empty.
    if (engine::Transform* image = button->transform().Find("Visual/Face/Content/Icon"))
        if (auto* picture = image->gameObject().GetComponent<engine::Image>())
            tab->m_imgArray.push_back(picture);
    return tab;
}

void ShopTabBtn::Awake() {
    m_subscriptions += m_pushBtn->onClick.Connect<&ShopTabBtn::OnPushBtnClick>(this);
}

void ShopTabBtn::OnPushBtnClick() {
    onClick.Raise(m_typeIndex);
}

bool ShopTabBtn::IsInteractable() const {
    return m_pushBtn->isInteractable();
}

void ShopTabBtn::SetIsInteractable(bool interactable) {
    m_pushBtn->SetIsInteractable(interactable);
}

void ShopTabBtn::SetCurrent(bool current) {
    SetIsInteractable(!current);
    m_pushBtn->transform().SetLocalScale(engine::Vector3(current ? 1.12f : 0.92f));
    m_pushBtn->SetSelected(current);
    if (current)
        m_pushBtn->transform().SetAsLastSibling();
}

} // namespace game
