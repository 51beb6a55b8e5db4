/*
 * Takes the pending load message from the game data when the object is enabled and shows it on a
 * card for a limited time. An empty message hides the card and starts no timer. m_shownText
 * follows the card: it is set when the card opens and cleared wherever it is hidden again.
 */
#include "game/Scene/MainScene/UI/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"

namespace game {

SaveNotice* SaveNotice::Create(engine::RectTransform* parent, engine::Vector2 anchor,
                               engine::Vector2 position) {
    engine::RectTransform* area = UIFactory::Rect("SaveNotice", parent, anchor, position, {960.0f, 210.0f});
    engine::Image* card = UIFactory::Card("SaveNoticeCard", area, {0.5f, 0.5f}, {0.0f, 0.0f},
                                          {960.0f, 210.0f}, UIFactory::Ink(0.85f));
    engine::Text* label =
        UIFactory::Label("SaveNoticeText", &card->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                         {900.0f, 180.0f}, "", 56.0f, engine::Color::FromHex(UIFactory::kCream));
    // A notice only: the buttons under it stay usable.
    card->SetRaycastTarget(false);
    // Only the card is switched off. The component sits on the area, which must stay active for
    // OnEnable to run.
    card->gameObject().SetActive(false);
    auto* notice = area->gameObject().AddComponent<SaveNotice>();
    notice->m_card = &card->gameObject();
    notice->m_label = label;
    return notice;
}

void SaveNotice::Awake() {
    instance = this;
}

void SaveNotice::OnDestroy() {
    // An older notice destroyed after a newer one has woken must not clear the pointer to the
    // newer one.
    if (instance == this)
        instance = nullptr;
}

void SaveNotice::OnEnable() {
    if (!ApplicationManager::isInitialized())
        return;
    std::string text = ApplicationManager::datas().TakeLoadNotice();
    if (text.empty()) {
        // Told already: a showing cut short by the screen closing does not come back.
        m_card->SetActive(false);
        m_shownText.clear();
        return;
    }
    m_shownText = std::move(text);
    m_label->SetText(m_shownText);
    m_card->SetActive(true);
    // The timer starts after the card is open; its end hides the card and empties the text
    // together.
    StartSequence(ShowFor(kShowSeconds));
}

engine::Sequence SaveNotice::ShowFor(float seconds) {
    co_await engine::RealSeconds(seconds);
    m_card->SetActive(false);
    m_shownText.clear();
}

} // namespace game
