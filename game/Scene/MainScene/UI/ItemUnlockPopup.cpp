#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

ItemUnlockPopup* ItemUnlockPopup::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "ItemUnlockPopup");
    engine::RectTransform* box =
        ScreenBuilder::PopupBox(*screen, "NEW ITEM!", UIFactory::kPink, {900.0f, 800.0f});
    ScreenBuilder::Line(*box, "A NEW BRUSH IS WAITING!", -10.0f, 64.0f, UIFactory::kBlue);
    ScreenBuilder::Emblem(*box, engine::Icon::Chest, {0.0f, 140.0f}, 230.0f,
                          engine::Color::FromHex(UIFactory::kSky, 0.35f));
    PushButton::Look look0;
    look0.label = "NO THANKS";
    look0.color = UIFactory::kBlue;
    look0.size = {520.0f, 190.0f};
    PushButton* button0 =
        PushButton::Create("ItemUnlockPopup_ShopType_NoThanksBtn", box, {0.5f, 0.0f}, {0.0f, 90.0f}, look0);

    auto* popup = screen->gameObject().AddComponent<ItemUnlockPopup>();
    popup->SetBox(box);
    popup->m_loseItBtn = button0;
    return popup;
}

void ItemUnlockPopup::Awake() {
    AUIPopup::Awake();
    m_loseItBtn->onClick.Add<&ItemUnlockPopup::OnClickLoseBtn>(this);
}

void ItemUnlockPopup::OnDestroy() {
    m_loseItBtn->onClick.Remove<&ItemUnlockPopup::OnClickLoseBtn>(this);
    AUIPopup::OnDestroy();
}

void ItemUnlockPopup::OnClickLoseBtn() {
    Close();
}

std::string_view ItemUnlockPopup::ClaimTypeName(ClaimType claimType) {
    switch (claimType) {
    case ClaimType::Shop:
        return "Shop";
    case ClaimType::RV:
        return "RV";
    case ClaimType::Tournament:
        return "Tournament";
    case ClaimType::Mission:
        return "Mission";
    default:
        return "Reserved";
    }
}

std::string ItemUnlockPopup::ButtonName(ClaimType claimType, std::string_view suffix) {
    return "ItemUnlockPopup_" + std::string(ClaimTypeName(claimType)) + std::string(suffix);
}

void ItemUnlockPopup::Init(ClaimType popupType, const UnlockableContent*, MainSceneUIManager*, bool, bool) {
    m_claimType = popupType;
}
void ItemUnlockPopup::GetRewards() {}
bool ItemUnlockPopup::AutoEquip() const {
    return true;
}
void ItemUnlockPopup::SetAutoEquip(bool) {}
std::string ItemUnlockPopup::titleText() const {
    return {};
}
void ItemUnlockPopup::OnEnable() {
    AUIPopup::OnEnable();
}
void ItemUnlockPopup::Update() {}
void ItemUnlockPopup::OnClickAutoEquipBtn() {}
void ItemUnlockPopup::OnClickClaimRVBtn() {}
void ItemUnlockPopup::OnClickSimpleClaimBtn() {}
void ItemUnlockPopup::ShowLoseBtn() {}
void ItemUnlockPopup::SetCanClick(bool) {}
void ItemUnlockPopup::HideAfter(float) {}
engine::Sequence ItemUnlockPopup::HideSequence(float) {
    co_return;
}

} // namespace game
