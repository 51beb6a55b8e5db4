/*
 * Builds a shop item's card, binds it to one catalog item and turns touches into equipping or a
 * rewarded video. Create makes the card with its marks hidden, SetButtonInfo binds the item, and
 * UpdateBtnStatus then shows the marks that the player's data calls for. A change made through
 * EquipItem goes to GameDatas first and then out through UpdateAllBtnAction, so the buttons reread
 * the data and none has to know which other one lost its tick. An earned video runs
 * UnlockSequence, which holds the shop's clicks until its effect is over.
 */
#include "game/Scene/MainScene/UI/SkinBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/ItemPreviewIcon.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/AUIScreen.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContent.h"
#include "game/core/UnlockableContentInfo.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// A round badge with an icon, pinned to the top-right corner of the card.
GameObject* Badge(const std::string& name, RectTransform* card, engine::Icon icon, unsigned color,
                  float size) {
    engine::Image* disc = UIFactory::Image(name, card, {1.0f, 1.0f}, {-size * 0.1f, -size * 0.1f},
                                           {size, size}, engine::Color::FromHex(color));
    // Half the side as corner radius turns the square into a circle.
    disc->SetCornerRadius(size * 0.5f);
    disc->SetOutlineWidth(5.0f);
    disc->SetOutlineColor(UIFactory::Ink());
    // The badge lies over the card, so it must let touches through to the button.
    disc->SetRaycastTarget(false);
    engine::Image* picture = UIFactory::Image("Icon", &disc->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                              {size * 0.7f, size * 0.7f}, {1.0f, 1.0f, 1.0f, 1.0f});
    picture->SetSprite(engine::IconFactory::Get(icon));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    return &disc->gameObject();
}

// A dim veil over the item's picture, with `badge` on it: an item the player does not own yet.
GameObject* LockedLook(const std::string& name, RectTransform* card, engine::Icon icon, unsigned color,
                       float size) {
    RectTransform* root = UIFactory::Stretch(name, card);
    engine::Image* veil = root->gameObject().AddComponent<engine::Image>();
    veil->SetColor(UIFactory::Ink(0.42f));
    // The radius grows with the card up to a side of 200, where 200 * 0.36 reaches the cap of 72.
    veil->SetCornerRadius(std::min(size * 0.36f, 72.0f));
    veil->SetRaycastTarget(false);
    Badge("Badge", root, icon, color, size * 0.42f);
    return &root->gameObject();
}

} // namespace

std::string_view SkinBtn::TypeName(UnlockableContentType type) {
    switch (type) {
    case UnlockableContentType::ToothBrush:
        return "ToothBrush";
    case UnlockableContentType::Cannon:
        return "Cannon";
    case UnlockableContentType::ZombieHead:
        return "ZombieHead";
    }
    return "Unknown";
}

SkinBtn* SkinBtn::Create(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                         Vector2 size) {
    // Built whole before it wakes.
    engine::Runtime::ConstructionScope scope;
    PushButton::Look look;
    look.color = UIFactory::kSky;
    look.size = size;
    look.icon = engine::Icon::Chest;
    look.bounceOnClick = true;
    PushButton* button = PushButton::Create(name, parent, anchor, position, look);
    auto* skin = button->gameObject().AddComponent<SkinBtn>();
    // Awake connects to this button's onClick, so the pointer has to be set before the
    // construction scope ends.
    skin->m_pushBtn = button;
    // The path must match the object names inside the push button, because the marks are parented
    // to what it finds. SetButtonInfo looks for the icon under the same path.
    RectTransform* content =
        button->transform().Find("Visual/Face/Content")->gameObject().GetComponent<RectTransform>();
    const float side = std::min(size.x, size.y);

    // Owned: a light ring inside the card.
    RectTransform* owned = UIFactory::Stretch("Owned", content);
    owned->StretchToParent(8.0f, 8.0f, 8.0f, 8.0f);
    engine::Image* ring = owned->gameObject().AddComponent<engine::Image>();
    // The fill has alpha 0, so just the outline is seen and the item's picture stays clear.
    ring->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    ring->SetCornerRadius(std::min(side * 0.3f, 60.0f));
    ring->SetOutlineWidth(6.0f);
    ring->SetOutlineColor({1.0f, 1.0f, 1.0f, 0.75f});
    ring->SetRaycastTarget(false);
    skin->m_infoContainer = &owned->gameObject();

    skin->m_lockContainer = LockedLook("Padlock", content, engine::Icon::Padlock, UIFactory::kOrange, side);
    skin->m_rvCache = LockedLook("Video", content, engine::Icon::Video, UIFactory::kGreen, side);
    skin->m_trophyCache = LockedLook("Trophy", content, engine::Icon::Trophy, UIFactory::kYellow, side);
    skin->m_missionContainer = LockedLook("Mission", content, engine::Icon::Star, UIFactory::kPink, side);
    skin->m_selector = Badge("Equipped", content, engine::Icon::Check, UIFactory::kGreen, side * 0.42f);

    engine::Image* rays =
        ScreenBuilder::SpinningRays(*content, {0.0f, 0.0f}, side * 1.6f, {1.0f, 0.95f, 0.6f, 0.85f});
    skin->m_unlockFx = &rays->gameObject();
    UIParticleBurst::Look burst;
    burst.count = 10;
    burst.distance = side * 0.9f;
    burst.size = side * 0.28f;
    skin->m_unlockPS = UIParticleBurst::Create(content, burst);

    // A fresh card shows no marks. UpdateBtnStatus later sets the first six from data, while the
    // rays in m_unlockFx are switched by UnlockSequence alone.
    for (GameObject* mark : {skin->m_selector, skin->m_infoContainer, skin->m_lockContainer, skin->m_rvCache,
                             skin->m_trophyCache, skin->m_missionContainer, skin->m_unlockFx})
        mark->SetActive(false);
    return skin;
}

// Both connections are kept in m_subscriptions, which ties them to the life of this button.
void SkinBtn::Awake() {
    m_subscriptions += UpdateAllBtnAction.Connect<&SkinBtn::UpdateBtnStatus>(this);
    m_subscriptions += m_pushBtn->onClick.Connect<&SkinBtn::OnClickBtn>(this);
}

// Copies the item's type, claim type and index before the closing UpdateBtnStatus call, which
// reads all three. It can be called again to show another item on the same card.
void SkinBtn::SetButtonInfo(const UnlockableContent* content, MainSceneUIManager* uiManager,
                            AUIScreen* owner) {
    m_content = content;
    m_UIManager = uiManager;
    m_owner = owner;
    GameDatas& datas = ApplicationManager::datas();
    m_type = content->unlockableContentType;
    m_claimType = content->claimType;
    // A negative index is raised to 0, so the index stored here is never below zero.
    m_itemIndex = std::max(datas.GetContentIndex(content), 0);
    // ON_CHARACTER stands when no catalog entry has this type. The loop does not stop at a match,
    // so the last matching entry decides.
    m_instantiateType = UnlockableContentInstantiationType::ON_CHARACTER;
    for (const UnlockableContentInfo& info : ApplicationManager::assets().unlockableContentInfoArray)
        if (info.unlockableContentType == m_type)
            m_instantiateType = info.unlockableContentInstantiationType;

    if (engine::Transform* icon = m_pushBtn->transform().Find("Visual/Face/Content/Icon"))
        if (auto* picture = icon->gameObject().GetComponent<engine::Image>()) {
            picture->SetSprite(engine::IconFactory::Get(ItemPreviewIcon::IconOf(content)));
            picture->SetColor(ItemPreviewIcon::TintOf(content));
        }
    m_pushBtn->SetAdButton(m_claimType == ClaimType::RV);
    UpdateBtnStatus();
}

bool SkinBtn::IsOwned() const {
    return m_content && ApplicationManager::datas().IsContentUnlocked(m_type, m_itemIndex);
}

// Types that allow several equipped items are looked up in a list of indices, the others are
// compared with one current index. Missing data for the type counts as not equipped.
bool SkinBtn::IsEquipped() const {
    if (!m_content)
        return false;
    const GameDatas& datas = ApplicationManager::datas();
    if (datas.TypeAllowMultiEquip(m_type)) {
        const UnlockableMultiContentData* multi = datas.GetMultiContentData(m_type);
        if (!multi)
            return false;
        const std::vector<int32_t>& equipped = multi->currentlyEquippedMultiContentIDList;
        return std::find(equipped.begin(), equipped.end(), m_itemIndex) != equipped.end();
    }
    const UnlockableContentData* single = datas.GetContentData(m_type);
    return single && single->currentUnlockableContentID == m_itemIndex;
}

// Owned items show the ring and none of the four locked looks; an item not owned shows the look of
// its claim type, if it has one. The tick is set apart from ownership, from the equipped data.
void SkinBtn::UpdateBtnStatus() {
    // UpdateAllBtnAction also reaches cards that have no item yet, such as a template, and these
    // must be left alone.
    if (!m_content || !ApplicationManager::isInitialized())
        return;
    const bool owned = IsOwned();
    m_infoContainer->SetActive(owned);
    m_lockContainer->SetActive(!owned && m_claimType == ClaimType::Shop);
    m_rvCache->SetActive(!owned && m_claimType == ClaimType::RV);
    m_trophyCache->SetActive(!owned && m_claimType == ClaimType::Tournament);
    m_missionContainer->SetActive(!owned && m_claimType == ClaimType::Mission);
    m_selector->SetActive(IsEquipped());
}

// A button without an owner screen counts as clickable.
bool SkinBtn::OwnerCanClick() const {
    return !m_owner || m_owner->CanClick();
}

void SkinBtn::OnClickBtn() {
    if (!m_content || !OwnerCanClick() || m_unlockRunning)
        return;
    // Reads the marks as they stand before this click changes anything. An FX item replays its
    // preview when owned, or when locked behind a video or a trophy; the padlock and mission looks
    // do not raise it.
    if (m_instantiateType == UnlockableContentInstantiationType::FX &&
        (m_infoContainer->activeSelf() || m_rvCache->activeSelf() || m_trophyCache->activeSelf()))
        OnClickFxSkinBtn.Raise();

    const bool owned = IsOwned();
    // The equipped case comes first, so touching an equipped item never reaches the equip or video
    // branches. For a type with a single equipped item, EquipItem(false) leaves the data alone and
    // just refreshes the buttons.
    if (IsEquipped()) {
        if (owned)
            EquipItem(false);
        return;
    }
    if (owned) {
        EquipItem(true);
        return;
    }
    if (m_claimType != ClaimType::RV)
        return;
    auto* sceneManager = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
    if (!sceneManager)
        return;
    // The video's result may come after this button is destroyed, so the callback holds a handle
    // and asks it for the button instead of keeping a raw pointer.
    engine::Handle<SkinBtn> self(this);
    const bool started = sceneManager->ShowRewardedVideo(
        [self](RewardedVideoEvent result) {
            SkinBtn* button = self.Get();
            if (result == RewardedVideoEvent::Failed) {
                SetCanClickAction.Raise(true);
                return;
            }
            if (result != RewardedVideoEvent::Rewarded)
                return;
            // With no button left to run UnlockSequence, nothing else here would give the clicks
            // back.
            if (!button) {
                SetCanClickAction.Raise(true);
                return;
            }
            // The item becomes owned in the data before the effect starts, so the refresh raised
            // by EquipItem finds it owned and drops the video look.
            ApplicationManager::datas().UnlockContent(button->m_type, button->m_itemIndex);
            button->UnlockFxAndEquipNewItem();
        },
        kRewardedVideoLocation);
    if (started)
        SetCanClickAction.Raise(false);
}

void SkinBtn::UnlockFxAndEquipNewItem() {
    // Set before the sequence starts, so OnClickBtn ignores touches from this moment on.
    m_unlockRunning = true;
    StartSequence(UnlockSequence());
}

// Rays at 0 s, burst and equip at 0.7 s, punch at 1.0 s, rays off at 1.5 s. Clicks return one
// frame later, after m_unlockRunning is cleared, so a listener that reacts to the event finds the
// button ready.
engine::Sequence SkinBtn::UnlockSequence() {
    SetCanClickAction.Raise(false);
    m_unlockFx->SetActive(true);
    co_await engine::Seconds(kUnlockFxDelay);
    m_unlockPS->Play();
    EquipItem(true);
    co_await engine::Seconds(kPunchDelay);
    m_punchTween =
        engine::Tweens::PunchScale(m_pushBtn->transform(), engine::Vector3(0.2f), kPunchDuration, 3, 0.3f);
    co_await engine::Seconds(kPunchDuration);
    m_unlockFx->SetActive(false);
    co_await engine::NextFrame();
    m_unlockRunning = false;
    SetCanClickAction.Raise(true);
}

// The data is changed first and the event raised last, because each listening button rereads the
// data when the event arrives. The event goes out even when nothing changed.
void SkinBtn::EquipItem(bool equip) {
    GameDatas& datas = ApplicationManager::datas();
    if (datas.TypeAllowMultiEquip(m_type)) {
        if (equip)
            datas.EquipUnlockableMultiContent(m_type, m_itemIndex);
        else
            datas.UnequipUnlockableMultiContent(m_type, m_itemIndex);
    } else if (equip) {
        datas.SetCurrentUnlockableContent(m_type, m_itemIndex);
    }
    UpdateAllBtnAction.Raise();
}

} // namespace game
