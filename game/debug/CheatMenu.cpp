/*
 * Builds the cheat overlay in code and turns its button presses into calls on the game manager,
 * the saved data and the shared configuration. Ensure creates the component on its own canvas and
 * Build fills it; Open shows it, whether it came from the gesture or another caller. Selector
 * arrows only move an index held here, and the matching load button acts on that index. Most
 * actions end in RefreshLabels, which rewrites the button texts from the current state. Level
 * loads also start a short sequence that reads the level's name again once the new level is in
 * place.
 */
#include "game/debug/CheatMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/UI/AUIManager.h"
#include "game/UI/CheatActivateButton.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelList.h"

namespace game {

namespace {

// Must stay higher than the orders of the other canvases for the menu to cover them.
constexpr int kSortingOrder = 900;
// Vertical distance between rows; buttons are 120 high, so neighbouring rows keep a gap of 30.
constexpr float kRow = 150.0f;

// Brings an index into 0..count-1, also from below zero. C++ keeps the sign of the dividend in %,
// hence the added count: with 5 entries, -1 gives -1, then 4, then 4, while 5 gives 0. An empty
// list yields 0, which avoids a division by zero but is not a valid index into that list.
int32_t Wrap(int32_t value, int32_t count) {
    if (count <= 0)
        return 0;
    return ((value % count) + count) % count;
}

// May be null, so each caller checks the result before using it.
GameManager* Manager() {
    return GameManager::instance;
}

} // namespace

// Awake fills Instance while the component is being added, which the final dereference relies on.
// Later calls return the same menu until OnDestroy clears the pointer, after which the next call
// builds a new one.
CheatMenu& CheatMenu::Ensure() {
    if (!Instance) {
        engine::Runtime::ConstructionScope scope;
        engine::Canvas* canvas = UIFactory::RootCanvas("CheatMenu", kSortingOrder);
        canvas->gameObject().AddComponent<CheatMenu>()->Build();
    }
    return *Instance;
}

void CheatMenu::Open() {
    Ensure().ShowCheatMenu();
}

// The Connected check makes repeated calls harmless: a second connection would run OnActivated
// twice per gesture. The handler is static and goes through Open, so the connection does not
// depend on any one menu staying alive.
void CheatMenu::Install() {
    if (!s_gesture.Connected())
        s_gesture = CheatActivateButton::onActivated.Connect(&CheatMenu::OnActivated);
}

void CheatMenu::OnActivated() {
    Open();
}

void CheatMenu::Awake() {
    Instance = this;
}

// Clears the pointer only if it still refers to this menu, so a late destruction cannot erase a
// newer instance.
void CheatMenu::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

// Needs m_menuGO, so Build creates the panel before the first call. The action is a member
// function without arguments, which is why the selector arrows have small wrappers such as
// EnviroLeft. The "-" label stays until SetText or RefreshLabels replaces it.
PushButton* CheatMenu::AddButton(const std::string& name, float x, float y, float width, unsigned color,
                                 void (CheatMenu::*action)()) {
    PushButton::Look look;
    look.label = "-";
    look.color = color;
    look.size = {width, 120.0f};
    look.fontSize = 50.0f;
    PushButton* button = PushButton::Create("CheatMenu_" + name, &engine::RectTransform::Of(*m_menuGO),
                                            {0.5f, 0.5f}, {x, y}, look);
    button->SetBounceOnClick(false);
    m_subscriptions += button->onClick.Connect([this, action] { (this->*action)(); });
    // Creation order here is the order in which Labels lists the buttons.
    m_buttons.push_back(button);
    return button;
}

void CheatMenu::Build() {
    engine::RectTransform& root = engine::RectTransform::Of(gameObject());
    engine::Image* panel = UIFactory::Backdrop("CheatMenu_menu", &root, UIFactory::Ink(0.88f));
    m_menuGO = &panel->gameObject();
    engine::RectTransform& menu = engine::RectTransform::Of(*m_menuGO);
    UIFactory::Label("Title", &menu, {0.5f, 0.5f}, {0.0f, 5.7f * kRow}, {900.0f, 120.0f}, "CHEATS", 90.0f,
                     engine::Color::FromHex(UIFactory::kYellow));
    m_currentLoadedLevelTxt = UIFactory::Label("CurrentLevel", &menu, {0.5f, 0.5f}, {0.0f, 4.95f * kRow},
                                               {980.0f, 90.0f}, "", 50.0f);

    // Rows run downwards from here, one kRow at a time: 630, 480, 330, 180, 30, -120, -270, -420,
    // and then -615 for the quit button after a step of 1.3 rows.
    float y = 4.2f * kRow;
    m_hudBtn = AddButton("hudBtn", -250.0f, y, 460.0f, UIFactory::kBlue, &CheatMenu::ToggleHUD);
    AddButton("multiBtn", 250.0f, y, 460.0f, UIFactory::kBlue, &CheatMenu::Replay)->SetText("REPLAY");
    y -= kRow;
    AddButton("skipLevelBtn", -250.0f, y, 460.0f, UIFactory::kGreen, &CheatMenu::SkipLevel)
        ->SetText("SKIP LEVEL");
    AddButton("unlockAllBtn", 250.0f, y, 460.0f, UIFactory::kGreen, &CheatMenu::UnlockAll)
        ->SetText("UNLOCK ALL");
    y -= kRow;
    AddButton("smallMoneyBtn", -330.0f, y, 300.0f, UIFactory::kYellow, &CheatMenu::AddSmallMoney)
        ->SetText("+500");
    AddButton("BigMoneyBtn", 0.0f, y, 300.0f, UIFactory::kYellow, &CheatMenu::AddBigMoney)
        ->SetText("+100000");
    AddButton("resetMoneyBtn", 330.0f, y, 300.0f, UIFactory::kRed, &CheatMenu::ResetMoney)->SetText("RESET");

    // Builds one "<  load  >" row and returns the middle button, whose text RefreshLabels later
    // sets to the current choice. The name goes into the object names: "Enviro" gives
    // CheatMenu_EnviroLeftBtn, CheatMenu_EnviroRightBtn and CheatMenu_LoadEnviroBtn.
    auto selector = [&](const std::string& name, float row, void (CheatMenu::*left)(),
                        void (CheatMenu::*right)(), void (CheatMenu::*load)(), unsigned color) {
        PushButton* l = AddButton(name + "LeftBtn", -400.0f, row, 150.0f, UIFactory::kPurple, left);
        l->SetText("<");
        PushButton* r = AddButton(name + "RightBtn", 400.0f, row, 150.0f, UIFactory::kPurple, right);
        r->SetText(">");
        return AddButton("Load" + name + "Btn", 0.0f, row, 600.0f, color, load);
    };
    y -= kRow;
    m_LoadEnviroBtn = selector("Enviro", y, &CheatMenu::EnviroLeft, &CheatMenu::EnviroRight,
                               &CheatMenu::LoadEnviro, UIFactory::kOrange);
    y -= kRow;
    m_forceEnviroBtn =
        AddButton("forceEnviroBtn", 0.0f, y, 760.0f, UIFactory::kOrange, &CheatMenu::ToggleForceEnviro);
    y -= kRow;
    m_LoadLongLevelBtn = selector("LongLevel", y, &CheatMenu::LongLeft, &CheatMenu::LongRight,
                                  &CheatMenu::LoadLongLevel, UIFactory::kPink);
    y -= kRow;
    m_LoadCaptureLevelBtn = selector("CaptureLevel", y, &CheatMenu::CaptureLeft, &CheatMenu::CaptureRight,
                                     &CheatMenu::LoadCaptureLevel, UIFactory::kPink);
    y -= kRow;
    m_LoadShortLevelBtn = selector("ShortLevel", y, &CheatMenu::ShortLeft, &CheatMenu::ShortRight,
                                   &CheatMenu::LoadShortLevel, UIFactory::kPink);
    y -= kRow * 1.3f;
    AddButton("quitBtn", 0.0f, y, 460.0f, UIFactory::kRed, &CheatMenu::HideCheatMenu)->SetText("QUIT");

    // Starts from the environment kept in the configuration, which RefreshLabels writes back, so a
    // menu rebuilt later resumes the same choice. Wrapping guards against a value outside the
    // catalog: -1 with 4 environments selects 3.
    if (ApplicationManager::isInitialized()) {
        const int32_t count = static_cast<int32_t>(ApplicationManager::assets().enviros.size());
        m_currentEnviroType = Wrap(ApplicationManager::config().game.captureEnviroIndex, count);
    }
    // Only the panel is switched off; this component sits on the canvas object above it and is not
    // deactivated with it.
    m_menuGO->SetActive(false);
}

bool CheatMenu::isShown() const {
    return m_menuGO && m_menuGO->activeSelf();
}

// Labels are refreshed before the panel appears, so no stale text shows. The delayed sequence then
// corrects the level line if a load was requested in this same frame.
void CheatMenu::ShowCheatMenu() {
    RefreshLabels();
    m_menuGO->SetActive(true);
    gameObject().transform().SetAsLastSibling();
    StartSequence(RefreshCurrentLevelLater());
}

void CheatMenu::HideCheatMenu() {
    m_menuGO->SetActive(false);
}

engine::Sequence CheatMenu::RefreshCurrentLevelLater() {
    // The level a load asked for this frame is in place two frames later.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    m_currentLoadedLevelTxt->SetText(currentLoadedLevelText());
}

std::string CheatMenu::currentLoadedLevelText() const {
    std::string name;
    if (GameManager* manager = Manager(); manager && manager->currentLevel)
        name = manager->currentLevel->gameObject().name();
    return "CURRENT LEVEL : " + name;
}

// Also stores the selected environment in the configuration, so it does more than redraw. Without
// an initialized application it stops after the first three texts, and the selector buttons keep
// what they had.
void CheatMenu::RefreshLabels() {
    m_hudBtn->SetText(isHUDVisible ? "HUD : Visible" : "HUD : Hidden");
    m_forceEnviroBtn->SetText(std::string("FORCE LOAD ENVIRO : ") + (forceEnviro ? "ON" : "OFF"));
    m_currentLoadedLevelTxt->SetText(currentLoadedLevelText());
    if (!ApplicationManager::isInitialized())
        return;
    const GameAssets& assets = ApplicationManager::assets();
    // The index needs no range check here because Wrap produced it; only an empty catalog has to
    // be excluded.
    if (!assets.enviros.empty())
        m_LoadEnviroBtn->SetText(assets.enviros[static_cast<size_t>(m_currentEnviroType)].name);
    // Shows "-" for an index outside the list, which covers the index 0 that Wrap gives for an
    // empty one.
    const auto name = [](bool fast, int32_t index) -> std::string {
        const std::vector<LevelDefinition>& list = LevelList::Shared().levels(fast);
        return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].name
                                                                      : std::string("-");
    };
    m_LoadLongLevelBtn->SetText(name(true, levelIndex(LevelType::LONG)));
    m_LoadCaptureLevelBtn->SetText(name(false, levelIndex(LevelType::CAPTURE)));
    m_LoadShortLevelBtn->SetText("SHORT " + std::to_string(levelIndex(LevelType::SHORT)));
    ApplicationManager::config().game.captureEnviroIndex = m_currentEnviroType;
}

std::vector<std::pair<std::string, std::string>> CheatMenu::Labels() const {
    std::vector<std::pair<std::string, std::string>> labels;
    labels.emplace_back("CheatMenu_currentLoadedLevelTxt", m_currentLoadedLevelTxt->text());
    for (const PushButton* button : m_buttons)
        labels.emplace_back(button->gameObject().name(), button->Text());
    return labels;
}

// --- actions ---

void CheatMenu::ToggleHUD() {
    isHUDVisible = !isHUDVisible;
    if (AUIManager* ui = AUIManager::current())
        if (GamePanel* hud = ui->GetPanel<GamePanel>()) {
            // The group is added the first time and reused afterwards. Changing alpha leaves the
            // panel object active, so only its visibility changes.
            auto* group = hud->gameObject().GetComponent<engine::CanvasGroup>();
            if (!group)
                group = hud->gameObject().AddComponent<engine::CanvasGroup>();
            group->SetAlpha(isHUDVisible ? 1.0f : 0.0f);
        }
    RefreshLabels();
}

void CheatMenu::Replay() {
    if (GameManager* manager = Manager())
        manager->LoadNextLevel();
    RefreshLabels();
}

// Any state other than InGame or InMenu is ignored.
void CheatMenu::SkipLevel() {
    GameManager* manager = Manager();
    if (!manager)
        return;
    // Returns before the counters below, since they are only edited here for a skip made from the
    // menu.
    if (manager->gameState() == GameState::InGame) {
        manager->LevelWon();
        HideCheatMenu();
        return;
    }
    if (manager->gameState() != GameState::InMenu || !ApplicationManager::isInitialized())
        return;
    GameDatas& datas = ApplicationManager::datas();
    // Progress moves only when the current level is the furthest one reached. At progression 12 on
    // level 12 it becomes 13 and the post-game count returns to 0; on level 5 it stays 12 and a
    // post-game count of 3 becomes 4. The total rises by one either way.
    if (manager->CurrentLevelIndex() == datas.levelProgression()) {
        datas.SetLevelProgression(datas.levelProgression() + 1);
        datas.SetPostGameLevelDoneCount(0);
    } else {
        datas.SetPostGameLevelDoneCount(datas.postGameLevelDoneCount() + 1);
    }
    datas.SetTotalLevelDoneCount(datas.totalLevelDoneCount() + 1);
    ApplicationManager::SaveGameDatas();
    manager->LoadNextLevel();
    StartSequence(RefreshCurrentLevelLater());
}

void CheatMenu::AddSmallMoney() {
    ApplicationManager::AddSoftCurrency(500);
}

void CheatMenu::AddBigMoney() {
    ApplicationManager::AddSoftCurrency(100000);
}

// Removes exactly the current balance: with 750 held, 750 is taken away and 0 is left.
void CheatMenu::ResetMoney() {
    if (ApplicationManager::isInitialized())
        ApplicationManager::RemoveSoftCurrency(ApplicationManager::datas().softCurrency());
}

// Wraps at both ends: with 4 environments, a step of -1 from 0 selects 3. Without an initialized
// application the count is 0 and the selection falls back to 0.
void CheatMenu::SelectEnviro(int step) {
    const int32_t count = ApplicationManager::isInitialized()
                              ? static_cast<int32_t>(ApplicationManager::assets().enviros.size())
                              : 0;
    m_currentEnviroType = Wrap(m_currentEnviroType + step, count);
    // While forcing is on, the forced environment follows the arrows at once, without waiting for
    // the load button.
    if (forceEnviro && ApplicationManager::isInitialized())
        ApplicationManager::assets().forcedEnviroIndex = m_currentEnviroType;
    RefreshLabels();
}

void CheatMenu::ToggleForceEnviro() {
    forceEnviro = !forceEnviro;
    // -1 stands for no forced environment; any other value is an index into the catalog.
    if (ApplicationManager::isInitialized())
        ApplicationManager::assets().forcedEnviroIndex = forceEnviro ? m_currentEnviroType : -1;
    RefreshLabels();
}

// Forcing that is already on must not go through the toggle, which would switch it off, so that
// case only writes the index again.
void CheatMenu::LoadEnviro() {
    // Loading an environment forces it on the levels from now on.
    if (!forceEnviro)
        ToggleForceEnviro();
    else if (ApplicationManager::isInitialized())
        ApplicationManager::assets().forcedEnviroIndex = m_currentEnviroType;
    if (GameManager* manager = Manager())
        manager->LoadNextLevel();
    StartSequence(RefreshCurrentLevelLater());
}

void CheatMenu::SelectLevel(LevelType type, int step) {
    // The enum values 0, 1 and 2 double as positions in the array of three, so a new level type
    // needs a larger array too.
    int32_t& index = m_currentLevelIndexes[static_cast<size_t>(type)];
    // The short selector has no list to wrap around, so its number moves freely and can go below
    // zero.
    if (type == LevelType::SHORT) {
        index += step;
    } else {
        // LONG reads the fast-progression list and CAPTURE the main one, the same pairing
        // LoadLongLevel and LoadCaptureLevel use. With 10 levels, a step of 1 from 9 returns to 0.
        const int32_t count =
            static_cast<int32_t>(LevelList::Shared().levels(type == LevelType::LONG).size());
        index = Wrap(index + step, count);
    }
    RefreshLabels();
}

// Loads the chosen entry directly through LoadLevel instead of asking the manager for its next
// level. Nothing happens without an initialized application, and no level is loaded when the list
// is empty or there is no manager.
void CheatMenu::LoadFromList(bool fastProgression, LevelType type) {
    if (!ApplicationManager::isInitialized())
        return;
    ApplicationManager::config().game.isFastProgression = fastProgression;
    const std::vector<LevelDefinition>& list = LevelList::Shared().levels(fastProgression);
    GameManager* manager = Manager();
    if (list.empty() || !manager)
        return;
    // Wrapped again against the list's size now, so the access below stays in range; the stored
    // index itself is left alone.
    const int32_t index = Wrap(levelIndex(type), static_cast<int32_t>(list.size()));
    const LevelDefinition& level = list[static_cast<size_t>(index)];
    manager->LoadLevel(ContentLibrary::Shared().MakeLevelTemplate(level), index);
    m_lastLevelLoaded = level.name;
    MainPanel::activeMainPanel.Raise();
    StartSequence(RefreshCurrentLevelLater());
}

void CheatMenu::LoadLongLevel() {
    // Set before loading, so LastLoadedIndex reads the index of this list from here on.
    m_currentLevelType = LevelType::LONG;
    LoadFromList(true, LevelType::LONG);
    RefreshLabels();
}

void CheatMenu::LoadCaptureLevel() {
    m_currentLevelType = LevelType::CAPTURE;
    LoadFromList(false, LevelType::CAPTURE);
    RefreshLabels();
}

void CheatMenu::EnviroLeft() {
    SelectEnviro(-1);
}
void CheatMenu::EnviroRight() {
    SelectEnviro(1);
}
void CheatMenu::LongLeft() {
    SelectLevel(LevelType::LONG, -1);
}
void CheatMenu::LongRight() {
    SelectLevel(LevelType::LONG, 1);
}
void CheatMenu::CaptureLeft() {
    SelectLevel(LevelType::CAPTURE, -1);
}
void CheatMenu::CaptureRight() {
    SelectLevel(LevelType::CAPTURE, 1);
}
void CheatMenu::ShortLeft() {
    SelectLevel(LevelType::SHORT, -1);
}
void CheatMenu::ShortRight() {
    SelectLevel(LevelType::SHORT, 1);
}

// Loads no level: it only makes SHORT the current type, so LastLoadedIndex returns the short
// number while LastLoadedLevel keeps the name from an earlier load.
void CheatMenu::LoadShortLevel() {
    m_currentLevelType = LevelType::SHORT;
    RefreshLabels();
}

void CheatMenu::UnlockAll() {
    if (!ApplicationManager::isInitialized())
        return;
    GameDatas& datas = ApplicationManager::datas();
    // Each item is identified by its type and its position in that type's array, and the data is
    // saved once after the loops rather than per item.
    for (const UnlockableContentInfo& info : ApplicationManager::assets().unlockableContentInfoArray)
        for (size_t i = 0; i < info.unlockableContentArray.size(); ++i)
            datas.UnlockContent(info.unlockableContentType, static_cast<int>(i));
    ApplicationManager::SaveGameDatas();
    RefreshLabels();
}

} // namespace game
