#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"

#include <string>

namespace game {

using engine::Color;

MoneyTopCanvas* MoneyTopCanvas::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = UIFactory::Stretch("MoneyTopCanvas", &layer);
    engine::Image* pill = UIFactory::Image("SoftCounter", screen, {1.0f, 1.0f}, {-40.0f, -85.0f},
                                           {400.0f, 130.0f}, UIFactory::Ink(0.55f));
    pill->SetCornerRadius(65.0f);
    pill->SetOutlineWidth(6.0f);
    pill->SetOutlineColor(UIFactory::Ink());
    pill->SetRaycastTarget(false);
    engine::Image* gem = UIFactory::Image("Gem", &pill->rectTransform(), {0.0f, 0.5f}, {-30.0f, 0.0f},
                                          {150.0f, 150.0f}, {1, 1, 1, 1});
    gem->SetSprite(engine::IconFactory::Get(engine::Icon::Gem));
    gem->SetPreserveAspect(true);
    gem->SetRaycastTarget(false);
    engine::RectTransform* textArea = UIFactory::Stretch("Amount", &pill->rectTransform());
    textArea->StretchToParent(110.0f, 0.0f, 30.0f, 0.0f);
    engine::Text* amount = UIFactory::Label(textArea, "0", 76.0f);
    amount->SetAlignment(engine::TextAnchor::MiddleRight);

    auto* canvas = screen->gameObject().AddComponent<MoneyTopCanvas>();
    canvas->m_softText = amount;
    screen->gameObject().SetActive(false);
    return canvas;
}

void MoneyTopCanvas::Awake() {
    ApplicationManager::onSoftChange.Add<&MoneyTopCanvas::UpdateSoftDisplay>(this);
}

void MoneyTopCanvas::OnDestroy() {
    ApplicationManager::onSoftChange.Remove<&MoneyTopCanvas::UpdateSoftDisplay>(this);
}

void MoneyTopCanvas::SetVisible(bool visible) {
    AUITopCanvas::SetVisible(visible);
    if (ApplicationManager::isInitialized())
        m_softText->SetText(std::to_string(ApplicationManager::datas().softCurrency()));
    ShowSelf(visible);
}

void MoneyTopCanvas::UpdateSoftDisplay(uint64_t balance) {
    m_softText->SetText(std::to_string(balance));
    if (gameObject().activeInHierarchy()) {
        engine::Transform& t = m_softText->transform();
        engine::Tweens::KillTarget(t, true);
        engine::Tweens::PunchScale(t, engine::Vector3(0.15f), 0.3f, 6, 0.5f);
    }
}

std::string MoneyTopCanvas::softText() const {
    return m_softText->text();
}

} // namespace game
