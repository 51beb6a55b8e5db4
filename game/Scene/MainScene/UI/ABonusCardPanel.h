// What the two after-win card panels share (BonusCardsPanel, RevealedBonusCardPanel): the frame (banner,
// three card slots, the zoom veil and centre, the take button with the auto-equip toggle, the continue
// link, the click blocker), the zoom on a card, the take and its fly-away, and the way home. The back
// key is refused; the continue link is the panel's back button and leaves.
//
// Rewards are paid once: the take button acts only while the panel accepts clicks and raises the blocker
// at once, so a second tap of the same take pays nothing.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/AUIPanel.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Random;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class BonusCard;
class PushButton;
class UIParticleBurst;

class ABonusCardPanel : public AUIPanel {
public:
    // Where the random draws come from (the game's shared generator when null).
    void SetRandom(engine::Random* random) { m_random = random; }

    bool OnBackAction() override { return false; }
    // The continue link: leave.
    void OnBackButtonPressed() override;

    BonusCard* card(int index) const { return m_bonusCardArray[static_cast<size_t>(index)]; }
    int currentCardSelected() const { return m_currentCardSelected; }
    PushButton* getButton() const { return m_getBtn; }
    PushButton* continueButton() const { return m_continueBtn; }
    PushButton* autoEquipButton() const { return m_autoEquipBtn; }
    bool autoEquip() const;
    // The number of times this opening asked the rating prompt to show.
    int ratingRequests() const { return m_ratingRequests; }
    bool leaving() const { return m_leaving; }

    void Awake() override;
    void OnDisable() override;

protected:
    // Builds the frame under `layer` and adds the panel `T` to it; buttons are named `name` + "_...".
    template <typename T>
    static T* CreatePanel(engine::RectTransform& layer, const std::string& name, const std::string& title) {
        engine::Runtime::ConstructionScope scope;
        engine::RectTransform* screen = Frame(layer, name, title);
        T* panel = screen->gameObject().AddComponent<T>();
        panel->BuildFrame(*screen, name);
        return panel;
    }

    static engine::RectTransform* Frame(engine::RectTransform& layer, const std::string& name,
                                        const std::string& title);
    void BuildFrame(engine::RectTransform& screen, const std::string& name);

    engine::Random& random() const;
    bool IsOwnCard(const BonusCard* card) const;
    BonusCard* selectedCard() const;

    // Opening: banner closed, continue link hidden, veil clear and hidden, button group hidden, none
    // selected, every card without a reward.
    void ResetToHidden();
    void SetCanClick(bool canClick);
    // The banner grows to its full size over 1.5 s.
    void GrowBanner();
    // The banner gains 100 units of height over 0.4 s.
    void EnlargeBanner();
    void ShowContinueButton();
    // The veil fades in, the selected card's visual moves under the zoom centre and slides there, and
    // zooms; OnCardZoomFinished follows.
    void ZoomOnSelected();
    // Asks the rating prompt to show when the player is past level 3.
    void RequestRating();
    // Pays the selected card: its item unlocked (and equipped with the tick on), or its gems added.
    void Award(BonusCard& card);
    // Fade, home as root, next level loaded, fade back.
    void Leave();
    // The first half of a take: bounce and claim particles, then the veil and buttons go and the card
    // flies off the top.
    engine::Sequence TakeAway();
    // Selects `card` and asks for a video ("BonusCard Free RV"): on Rewarded the zoom on it, on Failed
    // clicks are allowed again; clicks are blocked while it plays.
    void AskVideo(BonusCard& card);

    // The take button was pressed on the zoomed card (clicks are blocked, nothing paid yet).
    virtual void OnTake() = 0;

    std::array<BonusCard*, 3> m_bonusCardArray{};
    std::array<engine::RectTransform*, 3> m_bonusCardsRectArray{};
    engine::RectTransform* m_zoomedCardParent = nullptr;
    engine::Image* m_zoomModal = nullptr;
    engine::Color m_zoomModalColor;
    engine::Color m_zoomModalClearColor;
    engine::RectTransform* m_bannerMaskRectTfm = nullptr;
    engine::Vector2 m_maskSizeDelta{0.0f};
    engine::Text* m_bannerText = nullptr;
    std::array<UIParticleBurst*, 2> m_revealPSArray{};
    UIParticleBurst* m_claimPS = nullptr;
    engine::CanvasGroup* m_zoomBtnCanvasGroup = nullptr;
    engine::RectTransform* m_zoomBtnContainerRect = nullptr;
    engine::Vector2 m_btnGroupPos{0.0f};
    PushButton* m_getBtn = nullptr;
    PushButton* m_autoEquipBtn = nullptr;
    engine::GameObject* m_autoEquipTickGO = nullptr;
    PushButton* m_continueBtn = nullptr;
    engine::Text* m_continueBtnText = nullptr;
    int m_currentCardSelected = -1;
    int m_ratingRequests = 0;
    bool m_leaving = false;

    engine::Subscriptions m_cardSubscriptions;

private:
    void OnCardZoomFinished();
    void OnClickGet();
    void OnClickAutoEquip();
    void KillTweens();

    engine::Random* m_random = nullptr;
    engine::Tween m_bannerTween;
    engine::Tween m_veilTween;
    engine::Tween m_cardMove;
    engine::Tween m_groupFade;
    engine::Tween m_groupMove;
    engine::Tween m_continueFade;
    bool m_zooming = false;
};

} // namespace game
