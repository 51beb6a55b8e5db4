#include "game/debug/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/Scene/MainScene/UI/SkinBtn.h"
#include "game/UI/AUIManager.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameDatas.h"
#include "game/core/MissionInfo.h"
#include "game/core/UnlockableContentInfo.h"
#include "game/debug/ProfiledPlay.h"
#include "game/finisher/Finisher.h"
#include "game/finisher/FinisherTooth.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/ToothBrush.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

engine::Input& input() {
    return engine::Runtime::Current().input();
}

GameState CurrentState() {
    return GameManager::instance ? GameManager::instance->gameState() : GameState::InMenu;
}

// Half the length of track a head or a pickup covers under the brush.
constexpr float kHeadHalfLength = 0.9f;
// How far past an element's centre the bot still cares about it (the brush is long).
constexpr float kBehindMargin = 0.6f;
// Frames between two searches for a button to click.
constexpr int kButtonSearchInterval = 6;

} // namespace

AutoPlayer& AutoPlayer::Ensure() {
    if (instance)
        return *instance;
    engine::GameObject* object = engine::GameObject::Create("AutoPlayer");
    engine::Runtime::Current().DontDestroyOnLoad(object);
    return *object->AddComponent<AutoPlayer>();
}

void AutoPlayer::SetPlaying(bool playing) {
    if (m_playing == playing)
        return;
    m_playing = playing;
    if (!playing) {
        Release();
        SetStick(0.0f, 0.0f);
    }
}

void AutoPlayer::Update() {
    if (!m_playing)
        return;
    ++m_frame;
    if (m_tapPending) {
        m_tapPending = false;
        Release();
        return;
    }
    switch (CurrentState()) {
    case GameState::InGame:
        SetStick(0.0f, 0.0f);
        PlayRun();
        break;
    case GameState::Finisher:
        PlayFinisher();
        break;
    case GameState::InMenu:
    case GameState::EndGame:
        Release();
        SetStick(0.0f, 0.0f);
        m_rubbedTooth.Reset();
        if (playScreens)
            PlayScreens();
        break;
    }
}

// --- the run ---

const std::vector<engine::Handle<GpeElement>>& AutoPlayer::Elements(Level& level) const {
    // Elements are placed once when the level is built; a monster-head swap replaces some, so the
    // list is refreshed every half second as well as for a new level.
    if (m_elementsLevel.Get() != &level || m_frame % 30 == 0) {
        m_elementsLevel = &level;
        m_elements.clear();
        // The level's own list of what stands on each step (heads, obstacles, pickups), not a walk of
        // its whole tree.
        for (GpeElement* element : level.ListGpeElement())
            if (element)
                m_elements.emplace_back(element);
    }
    return m_elements;
}

bool AutoPlayer::WantsBrushDown() const {
    GameManager* manager = GameManager::instance;
    ToothBrush* brush = ToothBrush::instance;
    if (!manager || !manager->currentLevel || !brush || !brush->m_startRaycastPos)
        return false;
    Level& level = *manager->currentLevel;
    // The first level holds the brush until the player touches the screen.
    if (level.isInTutoGameplay)
        return true;

    const bool fever = brush->IsInFeverMode();
    const float probeZ = brush->m_startRaycastPos->position().z;
    const float speed = level.CurrentSpeed();
    // Where the brush head will be once a press or a lift made now has taken effect.
    const float aheadZ = probeZ - speed * leadTime;

    bool wantDown = false;
    bool mustLift = false;
    bool mustPress = false;
    for (const engine::Handle<GpeElement>& handle : Elements(level)) {
        GpeElement* element = handle.Get();
        if (!element || element->gameObject().IsDestroying() || !element->gameObject().activeInHierarchy())
            continue;
        const float z = element->transform().position().z;
        // Only what lies between the brush head and the look-ahead point matters.
        if (z > probeZ + kBehindMargin || z < aheadZ - kHeadHalfLength)
            continue;
        const GpeType type = element->gpeType;
        if (IsHead(type)) {
            if (element->BrushComplete())
                continue;
            const bool near =
                std::abs(aheadZ - z) < kHeadHalfLength || std::abs(probeZ - z) < kHeadHalfLength;
            if (!near)
                continue;
            if (!element->canUseTeethPaste) {
                // A tongue sticks out: a lowered brush hits it (fever passes through obstacles).
                if (!fever)
                    mustLift = true;
                continue;
            }
            const bool correct = fever || (type == GpeType::NormalHead) == brush->IsWhiteToothPaste();
            if (correct && brush->HasEnoughToothPaste())
                wantDown = true;
            else
                mustLift = true;
        } else if (type == GpeType::Obstacle && !fever) {
            // A raised brush meets only the high bar, a brush pressed onto the ground only the low bar
            // (it passes under the medium one): rest unless the high bar is up, else press unless the
            // low bar is up too.
            if (!element->highEnabled() || element->lowEnabled())
                mustLift = true;
            else
                mustPress = true;
        }
    }
    if (mustLift)
        return false;
    return mustPress || wantDown;
}

void AutoPlayer::PlayRun() {
    const bool down = profiled ? profiled->Brush(WantsBrushDown()) : WantsBrushDown();
    if (down && !m_fingerDown)
        Press(engine::Vector2(ScreenCentre().x, ScreenCentre().y * 0.6f));
    else if (!down && m_fingerDown)
        Release();
}

// --- the finisher ---

void AutoPlayer::PlayFinisher() {
    GameManager* manager = GameManager::instance;
    if (!manager || !manager->currentLevel || !manager->currentLevel->finisher)
        return;
    Finisher& finisher = *manager->currentLevel->finisher;
    if (finisher.isCannonLevel())
        PlayCannon(finisher);
    else if (finisher.playedVersion() == 0)
        PlayWasher(finisher);
    else
        PlayScratch(finisher);
}

void AutoPlayer::PlayCannon(Finisher& finisher) {
    SetStick(0.0f, 0.0f);
    if (!finisher.canSpamFinisher()) {
        // The tap hint releases the charging; it accepts its tap a moment after it appears. Looking
        // for it walks the interface, so a few times a second is enough.
        if (!m_fingerDown && m_frame % kButtonSearchInterval == 0)
            ClickButton("GamePanel_spamTutoFinisher");
        return;
    }
    if (finisher.chargeEnded()) {
        Release();
        return;
    }
    // One tap every other frame on the open screen (the slide area counts it).
    Tap(engine::Vector2(ScreenCentre().x, ScreenCentre().y * 0.5f));
}

FinisherTooth* AutoPlayer::NextDirtyTooth(Finisher& finisher) const {
    for (FinisherTooth* tooth : finisher.m_finisherToothArray)
        if (tooth && !tooth->toothIsCleaned)
            return tooth;
    return nullptr;
}

void AutoPlayer::PlayScratch(Finisher& finisher) {
    SetStick(0.0f, 0.0f);
    engine::Camera* camera = GameManager::instance ? GameManager::instance->camera : nullptr;
    if (!camera)
        camera = engine::Camera::main();
    FinisherTooth* tooth = finisher.canInput() && !finisher.completed() ? NextDirtyTooth(finisher) : nullptr;
    if (!tooth || !camera) {
        Release();
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(tooth->transform().position());
    const engine::Vector2 centre(screen.x, screen.y);
    if (tooth != m_rubbedTooth.Get() || !m_fingerDown) {
        // Lift between teeth so the next rub starts on the new tooth.
        if (m_fingerDown) {
            Release();
            return;
        }
        m_rubbedTooth = tooth;
        Press(centre);
        return;
    }
    // Rub side to side across the tooth.
    const float swing = 0.02f * static_cast<float>(input().screenHeight());
    const float offset = (m_frame % 2 == 0) ? swing : -swing;
    MoveTo(centre + engine::Vector2(offset, 0.0f));
}

void AutoPlayer::PlayWasher(Finisher& finisher) {
    Release();
    FinisherTooth* tooth = finisher.canInput() && !finisher.completed() ? NextDirtyTooth(finisher) : nullptr;
    if (!tooth) {
        SetStick(0.0f, 0.0f);
        return;
    }
    // Steer the aim point (track coordinate, height) toward the tooth with the stick, which pushes in
    // screen directions.
    const engine::Vector3 target = tooth->transform().position();
    const engine::Vector2 aim = finisher.currentPos();
    const engine::Vector2 axes = finisher.aimAxes();
    const float gain = 3.0f;
    SetStick(std::clamp((target.z - aim.x) * axes.x * gain, -1.0f, 1.0f),
             std::clamp((target.y - aim.y) * axes.y * gain, -1.0f, 1.0f));
}

// --- screens ---

void AutoPlayer::PlayScreens() {
    if (m_screenCooldown > 0) {
        --m_screenCooldown;
        return;
    }
    if (m_frame % kButtonSearchInterval != 0)
        return;
    // The plainest way through: play, then the plain collect, or the free multiplier when it is the
    // offer, or no thanks once it shows beside the rewarded-video offer; an item offered on the win
    // screen is refused and the element popup continued. Daily missions: with something to claim (the
    // home screen's "!", or a mission whose counter reached its target) the missions screen is opened,
    // every completed mission and a ready chest claimed (its gem bonus too), and the screen left. The
    // shop is visited when a purchase is affordable. On the card panels the first card is taken (tapped,
    // bought, or by video when that is the only way), then the panel is left; a lost level goes home.
    if ((profiled && profiled->PlayScreens(*this)) || PlayShop()) {
        m_screenCooldown = 20;
        return;
    }
    static constexpr std::string_view kButtons[] = {"GpeUnlockPopup_continueBtn",
                                                    "ItemUnlockPopup_MissionType_SimpleClaimBtn",
                                                    "MissionDisplay_0_claimBtn",
                                                    "MissionDisplay_1_claimBtn",
                                                    "MissionDisplay_2_claimBtn",
                                                    "MissionPanel_bigRewardClaimBtn",
                                                    "MissionPanel_backButton",
                                                    "WinPanel_normalCollectBtn",
                                                    "WinPanel_FakeRVMultiplyCollectBtn",
                                                    "WinPanel_noThanksBtn",
                                                    "ItemUnlockPopup_ShopType_NoThanksBtn",
                                                    "BonusCardsPanel_getBtn",
                                                    "RevealedBonusCardPanel_getBtn",
                                                    "BonusCardsPanel_card0_tapBtn",
                                                    "RevealedBonusCardPanel_card0_buyBtn",
                                                    "RevealedBonusCardPanel_card0_rvBtn",
                                                    "BonusCardsPanel_continueBtn",
                                                    "RevealedBonusCardPanel_continueBtn",
                                                    "LosePopup_nextBtn",
                                                    "LosePopup_noThanksBtn",
                                                    "RatingPopup_noLikeButton",
                                                    "RatingPopup_noRateButton"};
    for (std::string_view name : kButtons) {
        if (ClickButton(name)) {
            m_screenCooldown = 20;
            return;
        }
    }
    if (MissionsToClaim() && ClickButton("MainPanel_missionBtn")) {
        m_screenCooldown = 20;
        return;
    }
    if (ClickButton("MainPanel_startButton"))
        m_screenCooldown = 20;
}

bool AutoPlayer::MissionsToClaim() const {
    if (!ApplicationManager::isInitialized())
        return false;
    const GameDatas& datas = ApplicationManager::datas();
    if (!datas.missionUnlocked())
        return false;
    if (datas.HasDailyMissionToClaim())
        return true;
    for (int slot = 0; slot < 3; ++slot) {
        const MissionInfo* mission = datas.GetCurrentMission(slot);
        if (mission && !datas.GetDailyMissionClaimed(slot) &&
            datas.MissionCounter(mission->missionType) >= mission->value)
            return true;
    }
    return false;
}

// In the shop: buy in the current tab while the balance covers it, then go to a tab where it does, then
// home. On the home screen: the shop opens when some tab has an affordable purchase left.
bool AutoPlayer::PlayShop() {
    if (!ApplicationManager::isInitialized())
        return false;
    GameDatas& datas = ApplicationManager::datas();
    const auto& infos = ApplicationManager::assets().unlockableContentInfoArray;
    auto typeName = [&](size_t tab) {
        return std::string(SkinBtn::TypeName(infos[tab].unlockableContentType));
    };
    auto affordable = [&](size_t tab) {
        const UnlockableContentType type = infos[tab].unlockableContentType;
        const int32_t price = datas.GetContentCurrentPrice(type);
        return datas.RandomUnlockableContentRemainingCount(type) > 0 && price >= 0 &&
               datas.softCurrency() >= static_cast<uint64_t>(price);
    };
    AUIManager* ui = AUIManager::current();
    ShopPanel* shop = ui ? ui->GetPanel<ShopPanel>() : nullptr;
    if (shop && shop->isShown()) {
        // A purchase, an unlock or the way in or out under way.
        if (!shop->CanClick())
            return true;
        const auto current = static_cast<size_t>(shop->currentTabIndex());
        if (current < infos.size() && affordable(current) &&
            ClickButton(ShopPanel::kRandomBuyPrefix + typeName(current)))
            return true;
        for (size_t tab = 0; tab < infos.size(); ++tab)
            if (tab != current && affordable(tab) && ClickButton("ShopPanel_tabBtn_" + typeName(tab)))
                return true;
        return ClickButton("ShopPanel_homeBtn");
    }
    for (size_t tab = 0; tab < infos.size(); ++tab)
        if (affordable(tab))
            return ClickButton("MainPanel_shopBtn");
    return false;
}

// --- finger and stick ---

engine::Vector2 AutoPlayer::ScreenCentre() const {
    return engine::Vector2(static_cast<float>(input().screenWidth()) * 0.5f,
                           static_cast<float>(input().screenHeight()) * 0.5f);
}

void AutoPlayer::Press(engine::Vector2 position) {
    if (m_fingerDown)
        Release();
    input().FeedPointer(engine::PointerEventType::Down, 0, position);
    m_fingerDown = true;
    m_fingerPosition = position;
}

void AutoPlayer::MoveTo(engine::Vector2 position) {
    if (!m_fingerDown)
        return;
    input().FeedPointer(engine::PointerEventType::Move, 0, position);
    m_fingerPosition = position;
}

void AutoPlayer::Release() {
    if (!m_fingerDown)
        return;
    input().FeedPointer(engine::PointerEventType::Up, 0, m_fingerPosition);
    m_fingerDown = false;
}

void AutoPlayer::Tap(engine::Vector2 position) {
    Press(position);
    m_tapPending = true;
}

bool AutoPlayer::ClickButton(std::string_view name) {
    // Looked up by name in the index of enabled buttons: most names the bot tries are not on screen,
    // and those cost no walk of the interface.
    for (const engine::EventSystem::ShownButton& shown : engine::EventSystem::FindShownButtonsNamed(name)) {
        if (!shown.clickable)
            continue;
        Tap(shown.screenCenter);
        return true;
    }
    return false;
}

void AutoPlayer::SetStick(float horizontal, float vertical) {
    const engine::Vector2 stick(horizontal, vertical);
    if (stick == m_stick)
        return;
    m_stick = stick;
    input().FeedAnalogAxes(horizontal, vertical);
}

} // namespace game
