/*
 * Builds the currency display at the top right, a soft and a hard pill, and keeps both in step
 * with the player's balances. Each pill is a CurrencyCounter wired up here, and the canvas passes
 * balances, visibility and shakes on to it. Showing the canvas sets the balance at once, while
 * later changes arrive through ApplicationManager's events and go through UpdateDisplay. The soft
 * pill is required, whereas calls for the hard one are skipped when it is absent or switched off.
 */
#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"

#include <string>

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

// The pills slide this far up out of the screen when hidden.
constexpr float kHiddenRise = 260.0f;

// A rounded pill with an icon overlapping its left end and the amount right-aligned.
CurrencyCounter* Pill(const std::string& name, engine::RectTransform* parent, Vector2 position, float width,
                      engine::Icon icon, Color iconColor, Color sparkColor) {
    // Anchored to the top right corner, so a negative x moves the pill left. A corner radius of 60
    // is half the height of 120, which makes the ends fully round.
    engine::Image* pill =
        UIFactory::Image(name, parent, {1.0f, 1.0f}, position, {width, 120.0f}, UIFactory::Ink(0.55f));
    pill->SetCornerRadius(60.0f);
    pill->SetOutlineWidth(6.0f);
    pill->SetOutlineColor(UIFactory::Ink());
    pill->SetRaycastTarget(false);
    engine::RectTransform* rect = &pill->rectTransform();
    // Icon and amount shake together, inside the pill.
    engine::RectTransform* shake = UIFactory::Stretch("Shake", rect);

    engine::Image* iconImage =
        UIFactory::Image("Icon", shake, {0.0f, 0.5f}, {-30.0f, 0.0f}, {140.0f, 140.0f}, iconColor);
    iconImage->SetSprite(engine::IconFactory::Get(icon));
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);

    engine::RectTransform* textArea = UIFactory::Stretch("Amount", shake);
    // The icon starts 30 left of the pill and is 140 wide, so it ends at 110; the amount's area
    // begins there and long numbers do not run under the icon.
    textArea->StretchToParent(110.0f, 0.0f, 34.0f, 0.0f);
    engine::Text* amount = UIFactory::Label(textArea, "0", 72.0f);
    amount->SetAlignment(engine::TextAnchor::MiddleRight);

    UIParticleBurst::Look sparks;
    sparks.color = sparkColor;
    sparks.count = 7;
    sparks.distance = 130.0f;
    sparks.size = 40.0f;
    UIParticleBurst* burst = UIParticleBurst::Create(&iconImage->rectTransform(), sparks);

    auto* counter = pill->gameObject().AddComponent<CurrencyCounter>();
    counter->m_icon = iconImage;
    counter->m_text = amount;
    // The counter gets the pill as the part to move and the inner rect as the part to shake, so a
    // shake during a slide does not fight over one position.
    counter->m_rectTransformParent = rect;
    counter->m_canvasGroup = pill->gameObject().AddComponent<engine::CanvasGroup>();
    counter->m_useFade = true;
    // The pill sits 40 below the top edge and is 120 high, so its lower edge is at 160. Rising by
    // 260 clears the edge with 100 to spare, which helps where the safe area starts lower than the
    // screen.
    counter->m_hiddenOffset = {0.0f, kHiddenRise};
    counter->m_moveDuration = 0.35f;
    counter->m_burstParticleSystem = burst;
    // A finished count sparkles like a single gem does.
    counter->useEndLoopBurst = true;
    counter->m_shakeParent = shake;
    return counter;
}

} // namespace

// The pills sit inside the safe area rect, so their offsets count from its edge and not from the
// physical screen edge.
MoneyTopCanvas* MoneyTopCanvas::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = UIFactory::Stretch("MoneyTopCanvas", &layer);
    engine::RectTransform* safe = UIFactory::Stretch("SafeArea", screen);
    safe->gameObject().AddComponent<engine::SafeAreaFitter>();

    CurrencyCounter* soft = Pill("SoftCounter", safe, {-36.0f, -40.0f}, 380.0f, engine::Icon::Gem,
                                 {1.0f, 1.0f, 1.0f, 1.0f}, Color::FromHex(0x7FF3FF));
    // The offset adds the soft pill's margin of 36, its width of 380 and a gap of 70, so x is
    // -486. A change to the soft pill's width must be repeated here.
    CurrencyCounter* hard =
        Pill("HardCounter", safe, {-36.0f - 380.0f - 70.0f, -40.0f}, 300.0f, engine::Icon::Coin,
             {1.0f, 1.0f, 1.0f, 1.0f}, Color::FromHex(UIFactory::kYellow));

    auto* canvas = screen->gameObject().AddComponent<MoneyTopCanvas>();
    canvas->m_softCounter = soft;
    canvas->m_hardCounter = hard;
    soft->m_playCountSounds = true;
    // Starts hidden, both pills at their hidden place.
    soft->ResetToHiddenPos();
    hard->ResetToHiddenPos();
    screen->gameObject().SetActive(false);
    return canvas;
}

// Looks at the pill's own switch, so the answer does not depend on whether the canvas around it is
// active.
bool MoneyTopCanvas::HardActive() const {
    return m_hardCounter && m_hardCounter->gameObject().activeSelf();
}

// The hard pill is tested once, here: if it is off at this moment, its change event is not
// connected later. Create must have assigned the counters before this runs.
void MoneyTopCanvas::Awake() {
    m_subscriptions += ApplicationManager::onSoftChange.Connect<&MoneyTopCanvas::UpdateSoftDisplay>(this);
    if (HardActive())
        m_subscriptions += ApplicationManager::onHardChange.Connect<&MoneyTopCanvas::UpdateHardDisplay>(this);
}

// Resets both counters to the current balance before they move, so no old amount or half-finished
// count is seen. Balances read as 0 while the application is not initialized.
void MoneyTopCanvas::SetVisible(bool visible) {
    AUITopCanvas::SetVisible(visible);
    ShowSelf(visible);
    const bool known = ApplicationManager::isInitialized();
    auto show = [visible](CurrencyCounter& counter, uint64_t balance) {
        counter.ResetAll();
        counter.SetCurrencyInstant(balance, "", true, "0");
        // When showing, the pill first jumps to its hidden place so that it slides in from there.
        // When hiding, this is skipped and it leaves from where it is.
        if (visible)
            counter.ResetToHiddenPos();
        counter.SetVisible(visible, false);
    };
    show(*m_softCounter, known ? ApplicationManager::datas().softCurrency() : 0);
    if (HardActive())
        show(*m_hardCounter, known ? ApplicationManager::datas().hardCurrency() : 0);
}

void MoneyTopCanvas::UpdateSoftDisplay(uint64_t balance) {
    m_softCounter->UpdateDisplay(balance, "", -1.0f, true, "0");
}

void MoneyTopCanvas::UpdateHardDisplay(uint64_t balance) {
    if (HardActive())
        m_hardCounter->UpdateDisplay(balance, "", -1.0f, true, "0");
}

void MoneyTopCanvas::ShakeSoftDisplay() {
    m_softCounter->ShakeFx();
}

void MoneyTopCanvas::ShakeHardDisplay() {
    if (HardActive())
        m_hardCounter->ShakeFx();
}

std::string MoneyTopCanvas::softText() const {
    return m_softCounter->CounterText();
}

// Gives an empty text when there is no hard pill, but still reads one that is merely switched off.
std::string MoneyTopCanvas::hardText() const {
    return m_hardCounter ? m_hardCounter->CounterText() : std::string();
}

} // namespace game
