/*
 * Creates the start-up scene's objects in code and then runs the sequence that leaves it. Build
 * makes the application manager, the logo screen and the start-up object in that order; Start
 * launches LoadMainScene, which waits for the fade and then for the services before it loads the
 * main scene.
 */
#include "game/Scene/InitSceneManager.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/ASceneManager.h"
#include "game/Scene/LoadingScreen.h"
#include "game/UI/UIFactory.h"

namespace game {

namespace {

const engine::Color kBackground = engine::Color::FromHex(0x7ec8ff);
// Alpha 0 makes the badge start invisible; LoadingScreen raises it to 1.
const engine::Color kBadge = engine::Color::FromHex(0xffffff, 0.0f);
const engine::Color kInk = engine::Color::FromHex(0x2a1f4a);

// The title is a child of the logo, so it moves with it, but its alpha is separate and
// LoadingScreen has to set both.
void BuildLogoScreen() {
    engine::Canvas* canvas = UIFactory::RootCanvas("LoadingScreen");
    engine::RectTransform* root = &canvas->rectTransform();
    engine::RectTransform* background = engine::RectTransform::Create("Background", root);
    background->StretchToParent();
    background->gameObject().AddComponent<engine::Image>()->SetColor(kBackground);

    engine::RectTransform* logoRect = engine::RectTransform::Create("Logo", root);
    logoRect->Place({0.5f, 0.5f}, {0, 120}, {860, 420});
    engine::Image* logo = logoRect->gameObject().AddComponent<engine::Image>();
    logo->SetColor(kBadge);
    logo->SetCornerRadius(120);
    logo->SetOutlineWidth(10);
    logo->SetOutlineColor(kInk);
    logo->SetBottomEdge(30);

    engine::RectTransform* titleRect = engine::RectTransform::Create("Title", logoRect);
    titleRect->StretchToParent(0, 30, 0, 0);
    engine::Text* title = titleRect->gameObject().AddComponent<engine::Text>();
    title->SetText("FOAM LANE");
    title->SetFontSize(150);
    // Starts at alpha 0 like the badge, so the two appear together.
    title->SetColor({0.16f, 0.12f, 0.29f, 0.0f});
    title->SetRaycastTarget(false);

    // The logo has to be set before LoadingScreen::Start runs, which does nothing without one.
    canvas->gameObject().AddComponent<LoadingScreen>()->SetLogo(logo, title);
}

} // namespace

void InitSceneManager::Build(const ApplicationManager::SceneReferences& references,
                             ReadyCheck servicesReady) {
    engine::GameObject* managerObject = engine::GameObject::Create("ApplicationManager");
    managerObject->AddComponent<ApplicationManager>()->SetSceneReferences(references);

    BuildLogoScreen();

    engine::GameObject* startup = engine::GameObject::Create("InitSceneManager");
    // The check is handed over before Start, whose sequence reads it.
    startup->AddComponent<InitSceneManager>()->SetServicesReady(std::move(servicesReady));
}

void InitSceneManager::Start() {
    StartSequence(LoadMainScene());
}

engine::Sequence InitSceneManager::LoadMainScene() {
    // Waiting out the fade first means that services which are ready at once cannot cut the logo's
    // fade-in short.
    co_await engine::Seconds(LoadingScreen::kFadeDuration);
    // An empty check passes immediately; otherwise the scene stays up until the check returns
    // true.
    co_await engine::Until([this] { return !m_servicesReady || m_servicesReady(); });
    engine::Runtime::Current().sceneManager().LoadScene(static_cast<int>(ASceneManager::Scene::MainScene));
}

} // namespace game
