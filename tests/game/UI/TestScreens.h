// A small interface for the framework tests: a manager of its own type with two panels, a panel that
// refuses the back action, closable, plain and confirm popups and an overlay, each of its own type.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/ASceneManager.h"
#include "game/UI/AConfirmPopup.h"
#include "game/UI/AUIManager.h"
#include "game/UI/AUIPanel.h"
#include "game/UI/AUITopCanvas.h"
#include "game/UI/ProcessingPopup.h"
#include "game/UI/PushButton.h"

namespace game::testing {

// Builds a working interface in code, so framework tests can drive an AUIManager without the
// game's own screens. Most types are empty subclasses, because screens are told apart by their
// type; the few with overrides count calls or change one answer. TestInterface::Build makes the
// canvas, then the screens and buttons under it, and hands them to the manager last. The caller
// gets a struct of pointers to reach each piece directly.
class TestUIManager : public AUIManager {};

// Counts its enable steps, so a test sees when a screen was shown afresh.
class HomePanel : public AUIPanel {
public:
    void OnEnable() override {
        AUIPanel::OnEnable();
        ++enableCount;
    }
    // Nothing in the class resets it, so compare it with a value read just before the step under
    // test.
    int enableCount = 0;
};
class PlayPanel : public AUIPanel {};
class SidePanel : public AUIPanel {};
class StubbornPanel : public AUIPanel {
public:
    bool OnBackAction() override { return false; }
};
// Build does not create or register this type, nor UnknownPopup or UnknownBar, so a test can ask
// the manager for a screen it was not given.
class UnknownPanel : public AUIPanel {};

class OptionsPopup : public AClosablePopup {};
class NoticePopup : public AUIPopup {};
class RewardPopup : public AUIPopup {};
class QuestionPopup : public AConfirmPopup {};
class UnknownPopup : public AUIPopup {};

class CoinBar : public AUITopCanvas {
public:
    void SetVisible(bool visible) override {
        // The base call comes first, then the bar shows or hides itself with the same flag.
        AUITopCanvas::SetVisible(visible);
        ShowSelf(visible);
    }
};
class UnknownBar : public AUITopCanvas {};

class QuitRecorder : public ASceneManager {
public:
    // Leaves the base call out, so a quit in a test is only counted.
    void OnQuit() override { ++quitCount; }
    int quitCount = 0;
};

// Holds plain pointers and deletes nothing: a copy refers to the same interface, and the pointers
// are good only while the built objects live.
struct TestInterface {
    TestUIManager* manager = nullptr;
    HomePanel* home = nullptr;
    PlayPanel* play = nullptr;
    SidePanel* side = nullptr;
    StubbornPanel* stubborn = nullptr;
    OptionsPopup* options = nullptr;
    NoticePopup* notice = nullptr;
    RewardPopup* reward = nullptr;
    QuestionPopup* question = nullptr;
    CoinBar* coinBar = nullptr;
    PushButton* acceptButton = nullptr;
    PushButton* declineButton = nullptr;
    PushButton* closeButton = nullptr;

    static TestInterface Build() {
        TestInterface ui;
        // Lasts until Build returns, so it covers the screens, the buttons and the manager's
        // setup; a narrower block would leave later steps outside it.
        engine::Runtime::ConstructionScope scope;
        engine::Canvas* canvas = engine::Canvas::Create("TestUI");
        engine::RectTransform& root = canvas->rectTransform();
        // Returns the object rather than a component, so each caller can add its own screen type
        // to a child that fills the canvas.
        auto screen = [&root](const char* name) {
            engine::RectTransform* rt = engine::RectTransform::Create(name, &root);
            rt->StretchToParent();
            return &rt->gameObject();
        };
        ui.home = screen("Home")->AddComponent<HomePanel>();
        ui.play = screen("Play")->AddComponent<PlayPanel>();
        ui.side = screen("Side")->AddComponent<SidePanel>();
        ui.stubborn = screen("Stubborn")->AddComponent<StubbornPanel>();
        ui.coinBar = screen("CoinBar")->AddComponent<CoinBar>();
        ui.options = screen("Options")->AddComponent<OptionsPopup>();
        ui.notice = screen("Notice")->AddComponent<NoticePopup>();
        ui.reward = screen("Reward")->AddComponent<RewardPopup>();
        engine::GameObject* question = screen("Question");
        auto& questionRect = engine::RectTransform::Of(*question);
        // One look serves all three buttons; only the label changes between calls, so any other
        // setting made here would reach each of them.
        PushButton::Look look;
        look.label = "YES";
        // The buttons share the middle anchor and differ by offset: -270 and 270 put the centres
        // of YES and NO 540 units apart, and X sits 400 off on the other axis.
        ui.acceptButton =
            PushButton::Create("QuestionPopup_acceptButton", &questionRect, {0.5f, 0.5f}, {-270, 0}, look);
        look.label = "NO";
        ui.declineButton =
            PushButton::Create("QuestionPopup_declineButton", &questionRect, {0.5f, 0.5f}, {270, 0}, look);
        look.label = "X";
        ui.closeButton =
            PushButton::Create("QuestionPopup_closeButton", &questionRect, {0.5f, 0.5f}, {0, 400}, look);
        // Added after its buttons exist, so the three setters can follow directly.
        ui.question = question->AddComponent<QuestionPopup>();
        ui.question->SetAcceptButton(ui.acceptButton);
        ui.question->SetDeclineButton(ui.declineButton);
        ui.question->SetCloseButton(ui.closeButton);
        ProcessingPopup* processing = ProcessingPopup::Create(root);

        ui.manager = canvas->gameObject().AddComponent<TestUIManager>();
        // A screen added to Build must also go into one of these lists; creating its object alone
        // does not hand it to the manager.
        ui.manager->SetPanels({ui.home, ui.play, ui.side, ui.stubborn});
        ui.manager->SetPopups({ui.options, ui.notice, ui.reward, ui.question});
        ui.manager->SetTopCanvases({ui.coinBar});
        // Goes in through its own setter and has no field in the struct, unlike the other popups.
        ui.manager->SetProcessingPopup(processing);
        return ui;
    }
};

} // namespace game::testing
