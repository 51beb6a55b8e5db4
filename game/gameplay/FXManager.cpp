#include "game/gameplay/FXManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
// Above every screen, so the fade covers the interface too.
constexpr int kFadeSortingOrder = 1000;
// A played effect stays this long after its last particle could have died.
constexpr float kAfterLastParticle = 0.5f;
} // namespace

void FXManager::Awake() {
    Singleton::Awake();
    if (IsDuplicate())
        return;
    if (!m_fadeImg) {
        // No authored fade image: the manager brings its own full-screen one.
        engine::Canvas* canvas = UIFactory::RootCanvas("FadeCanvas", kFadeSortingOrder);
        canvas->transform().SetParent(&transform(), false);
        engine::RectTransform* rect = engine::RectTransform::Create("FadeImage", &canvas->rectTransform());
        rect->StretchToParent();
        m_fadeImg = rect->gameObject().AddComponent<engine::Image>();
    }
    m_fadeImg->SetColor(m_fadeColors[0]);
    m_fadeImg->SetRaycastTarget(true);
    m_fadeImg->gameObject().SetActive(false);
}

float FXManager::FadeDuration() const {
    return ApplicationManager::isInitialized() ? ApplicationManager::config().game.fadeTransitionDuration
                                               : 0.5f;
}

void FXManager::FadeIn() {
    m_fadeTween.Kill();
    m_fadeImg->gameObject().SetActive(true);
    m_fadeTween = engine::UiTweens::ToColor(*m_fadeImg, m_fadeColors[1], FadeDuration())
                      .SetEase(engine::Ease::Linear)
                      .SetUpdate(true)
                      .OnComplete([] {
                          GameEvents::onFadeInFinishedAction callback = std::move(onFadeInFinishedAction);
                          onFadeInFinishedAction = nullptr;
                          if (callback)
                              callback();
                      });
}

void FXManager::FadeOut() {
    m_fadeTween.Kill();
    m_fadeImg->gameObject().SetActive(true);
    m_fadeTween = engine::UiTweens::ToColor(*m_fadeImg, m_fadeColors[0], FadeDuration())
                      .SetEase(engine::Ease::Linear)
                      .SetUpdate(true)
                      .OnComplete([this] {
                          m_fadeImg->gameObject().SetActive(false);
                          if (onFadeOutFinishedAction)
                              onFadeOutFinishedAction();
                      });
}

void FXManager::PlayConffeti() {
    engine::Camera* camera = GameManager::instance ? GameManager::instance->MainCamera() : nullptr;
    if (!camera)
        camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("FXManager: no main camera for the confetti");
        return;
    }
    engine::GameObject* confetti =
        engine::Instantiate(ContentLibrary::Shared().Get(m_confettiPSPrefab), &camera->transform());
    // The camera lives for the whole run: a burst left under it after it has played would stay and
    // simulate for ever, one more with every win.
    if (!confetti)
        return;
    const float seconds = PlayedSeconds(*confetti);
    if (std::isfinite(seconds))
        engine::Runtime::Current().Destroy(confetti, seconds);
}

float FXManager::PlayedSeconds(engine::GameObject& effect) {
    float seconds = 0.0f;
    for (engine::ParticleSystem* ps : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // A looping system never ends by itself; the effect is then kept as before.
        if (ps->loop)
            return std::numeric_limits<float>::infinity();
        seconds = std::max(seconds, ps->duration + ps->startLifetime.max);
    }
    return seconds + kAfterLastParticle;
}

} // namespace game
