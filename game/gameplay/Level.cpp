/*
 * Builds a level's track, then runs its speed, gems, tutorial stops and finish from timers and
 * events. Awake subscribes, lists the equipped monster heads, fixes the base speed and lays the
 * track; that order matters because the track draws a model from the list. The layout gives each
 * step a position, and the kind that really got placed is fed back to correct the steps after it.
 * From then on Update runs the timers down, FixedUpdate acts on them while the game is running,
 * and the handlers change speed, gems and sky. m_listGpeElement stays index for index with
 * m_gpeElementsArray, which the tutorial and the head replacement rely on.
 */
#include "game/gameplay/Level.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "game/InputControllers/InputManager.h"
#include "game/Scene/MainScene/UI/LosePopup.h"
#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"
#include "game/core/UnlockableContent.h"
#include "game/core/Vibration.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/ToothBrush.h"
#include "game/gameplay/TrackLayout.h"

#include <cmath>
#include <optional>
#include <string>

namespace game {

namespace {

constexpr float kSkyTweenDuration = 0.5f;
constexpr float kFinishLineDelay = 0.5f;
constexpr float kFinisherX = -1.91f;
constexpr float kFinisherBehindFinishLine = 20.0f;
// The brush stops for the tutorial this far before the element it explains.
constexpr float kTutoDistance = 2.0f;

std::string SkyColorName(size_t index) {
    return "_SkyColor" + std::to_string(index + 1);
}

std::optional<GpeType> KindOf(const GpeElement* element) {
    return element ? std::optional<GpeType>(element->gpeType) : std::nullopt;
}

// False as well when there is no GameManager, so FixedUpdate then does nothing.
bool InGame() {
    return GameManager::instance && GameManager::instance->gameState() == GameState::InGame;
}

} // namespace

// --- the rules ---

std::pair<float, float> Level::SpeedRange(const GameSettings& s, int32_t totalLevelDone) {
    if (totalLevelDone >= 20)
        return {s.gpeSpeedMinLvl20, s.gpeSpeedMaxLvl20};
    // The count of wins is the interpolation step, so 0 wins gives the level-1 values. With a
    // minimum going from 4 to 8, minStep is 0.2 and 10 wins gives 4 + 0.2 x 10 = 6.
    const float t = static_cast<float>(totalLevelDone);
    const float minStep = (s.gpeSpeedMinLvl20 - s.gpeSpeedMinLvl1) / 20.0f;
    const float maxStep = (s.gpeSpeedMaxLvl20 - s.gpeSpeedMaxLvl1) / 20.0f;
    return {s.gpeSpeedMinLvl1 + minStep * t, s.gpeSpeedMaxLvl1 + maxStep * t};
}

bool Level::IsGameSpeedSet(float gameSpeed) {
    return std::fabs(gameSpeed) >= 0.01f;
}

float Level::GapAfter(GpeType placed, const LevelGpe* next, const GameSettings& s) {
    return TrackLayout::GapAfter(placed, next, s);
}

uint64_t Level::GemGain(float factor, int32_t perHead) {
    const float product = factor * static_cast<float>(perHead);
    // Halves go to the even neighbour: 1.5 x 3 = 4.5 gives 4, while 1.5 x 5 = 7.5 gives 8. The
    // sign is tested before the cast, because a negative number cast to uint64_t would become a
    // huge gain.
    const int rounded = engine::math::RoundToEven(product);
    return rounded > 0 ? static_cast<uint64_t>(rounded) : 0;
}

// --- properties ---

float Level::CurrentSpeed() const {
    return m_currentSpeedGpe + m_incrementalBonusSpeed;
}

int32_t Level::CounterReward() const {
    return m_counterReward;
}

void Level::SetCounterReward(int32_t value) {
    m_counterReward = value;
    OnCounterRewardUpdate.Raise(value);
}

bool Level::canonFinisherOnceInTwo() const {
    // 0 levels done gives the cannon, 1 does not, 2 does again. Without the application the answer
    // is true, so OnLevelStart leaves the cannon showing.
    return !ApplicationManager::isInitialized() || ApplicationManager::datas().totalLevelDoneCount() % 2 == 0;
}

uint64_t Level::GemCollectCount() const {
    return m_gemCollectCount;
}

engine::Vector3 Level::AnchorPosition() const {
    // Without an anchor the level's own position is the origin of the track.
    return m_firstPosToInstantiateHead ? m_firstPosToInstantiateHead->position() : transform().position();
}

// --- lifecycle ---

void Level::Awake() {
    m_subscriptions += LosePopup::OnReviveClickAction.Connect<&Level::OnRevive>(this);
    m_subscriptions += GameManager::OnLevelStart.Connect<&Level::OnLevelStart>(this);
    m_subscriptions += InputManager::OnPlayerInput.Connect<&Level::OnPlayerInput>(this);
    // The fever event has two handlers here: this one keeps the flag that OnGemCollect reads, and
    // OnFeverSkyChange below fades the sky and clears the combo.
    m_subscriptions +=
        CircularFeverGauge::OnFeverStatusChangeAction.Connect<&Level::OnFeverStatusChange>(this);
    m_subscriptions += GpeElement::GemCollectAction.Connect<&Level::OnGemCollect>(this);
    m_subscriptions += GpeElement::OnWrongBrush.Connect<&Level::OnWrongBrush>(this);
    m_subscriptions += Finisher::onToothCleanGemAction.Connect<&Level::OnGemCollect>(this);
    m_subscriptions += CircularFeverGauge::OnFeverStatusChangeAction.Connect<&Level::OnFeverSkyChange>(this);
    m_subscriptions += GameDatas::onEquipUnlockableContent.Connect<&Level::OnEquipUnlockableContent>(this);
    m_subscriptions += ShopPanel::onQuitPanel.Connect<&Level::OnQuitShop>(this);

    InitAvailableMonsterHeadList();
    SetGpeSpeed();
    // InitLevel is virtual and runs from Awake rather than a constructor, so a derived level's
    // override is the one called.
    InitLevel();
}

void Level::Start() {
    // Read back from the material that InitLevel filled, these are the colours the sky returns to
    // when fever ends. Reading them later could pick up a half-faded sky.
    if (m_currentSkybox)
        for (size_t i = 0; i < m_startSkyboxColors.size(); ++i)
            m_startSkyboxColors[i] = m_currentSkybox->GetColor(SkyColorName(i));
    if (!ApplicationManager::isInitialized())
        return;
    const GameAssets& assets = ApplicationManager::assets();
    if (m_groundRenderer)
        if (engine::Material* material = m_groundRenderer->material())
            material->SetColor(assets.groundColor());
    for (engine::MeshRenderer* border : m_groundBorderRenderer)
        if (border)
            if (engine::Material* material = border->material())
                material->SetColor(assets.groundBorderColor());
}

void Level::OnDestroy() {
    for (engine::Tween& tween : m_skyTweens)
        tween.Kill();
}

void Level::Update() {
    const float dt = engine::Time::DeltaTime();
    // Neither timer stops at zero; their readers test for "> 0", so a negative value simply means
    // ready. They also run outside play and during the tutorial, so a speed bonus that fell due in
    // the meantime is granted at the first step that allows it.
    m_delayHaptic -= dt;
    m_delayIncrementalSpeed -= dt;
}

void Level::FixedUpdate() {
    if (!InGame())
        return;
    // Once the end is flagged the line is no longer tested, so the end sequence starts a single
    // time. Speed and tutorial go on until that sequence changes the game state.
    if (!m_isEndGame)
        CheckPositionFinisher();
    UpdateIncrementalSpeed();
    TutoGameplay();
}

// --- creation ---

void Level::InitAvailableMonsterHeadList() {
    m_availableMonsterHeadList.clear();
    if (!ApplicationManager::isInitialized())
        return;
    const GameDatas& datas = ApplicationManager::datas();
    const UnlockableMultiContentData* heads = datas.GetMultiContentData(UnlockableContentType::ZombieHead);
    if (!heads)
        return;
    // Ids that the catalog does not know are dropped with a warning, so the list can be shorter
    // than what is equipped, or empty. Its users test for empty before indexing.
    for (int32_t id : heads->currentlyEquippedMultiContentIDList) {
        if (const UnlockableContent* item = datas.GetUnlockableContent(UnlockableContentType::ZombieHead, id))
            m_availableMonsterHeadList.push_back(item->contentToLoad);
        else
            engine::Log::Warning("Level: equipped monster head {} is not in the catalog", id);
    }
}

void Level::SetGpeSpeed() {
    const int32_t done =
        ApplicationManager::isInitialized() ? ApplicationManager::datas().totalLevelDoneCount() : 0;
    const auto [low, high] = SpeedRange(ApplicationManager::gameSettings(), done);
    m_gpeSpawnCooldownMin = low;
    m_gpeSpawnCooldownMax = high;
    // The random draw happens only when no fixed speed is set. The range is stored in both cases,
    // so the SpeedRangeMin and SpeedRangeMax views hold the range for this level even if the speed
    // lies outside it.
    const float speed = IsGameSpeedSet(m_GameSpeed)
                            ? m_GameSpeed
                            : engine::Random::Shared().Range(m_gpeSpawnCooldownMin, m_gpeSpawnCooldownMax);
    // Two copies, because a touch changes only the current speed and its release restores it from
    // the default.
    m_defaultSpeedGpe = speed;
    m_currentSpeedGpe = speed;
}

engine::GameObject* Level::PlaceTemplate(const std::string& templateName, const engine::Vector3& position) {
    if (templateName.empty())
        return nullptr;
    engine::Transform* parent = m_parentHeads ? m_parentHeads : &transform();
    // Callers pass world positions, but the instance is created in its parent's space. Without
    // this conversion a moved, turned or scaled m_parentHeads would shift the whole track.
    const engine::Vector3 local = parent->InverseTransformPoint(position);
    return engine::Instantiate(ContentLibrary::Shared().Get(templateName), local,
                               engine::Quaternion(1, 0, 0, 0), parent);
}

void Level::InitLevel() {
    const GameSettings& settings = ApplicationManager::gameSettings();
    m_delayIncrementalSpeed = settings.incrementalTime;

    const bool hasApp = ApplicationManager::isInitialized();
    static const GameAssets kNoAssets;
    const GameAssets& assets = hasApp ? ApplicationManager::assets() : kNoAssets;
    const int32_t progression = hasApp ? ApplicationManager::datas().levelProgression() : 0;

    // This level's own sky, so the fever tween does not touch the environment's.
    m_currentSkybox = engine::Material::Create(engine::ShaderKind::Sky, engine::Color(), "LevelSky");
    const SkyboxMaterial& sky = assets.currentSkybox();
    for (size_t i = 0; i < sky.skyColors.size(); ++i)
        m_currentSkybox->SetColor(SkyColorName(i), sky.skyColors[i]);
    engine::RenderSettings::SetSkybox(m_currentSkybox);

    // One head model of each family for the whole level.
    engine::Random& random = engine::Random::Shared();
    const std::vector<std::string>& normalHeads = assets.normalHeadsPrefab();
    // With an empty list the index is ignored and the template name stays empty, which
    // PlaceTemplate turns into a null element. The indexing relies on Range leaving out its upper
    // bound.
    const int normalIndex = random.Range(0, static_cast<int>(normalHeads.size()));
    const int monsterIndex = random.Range(0, static_cast<int>(m_availableMonsterHeadList.size()));
    m_normalHeadTemplate =
        normalHeads.empty() ? std::string() : normalHeads[static_cast<size_t>(normalIndex)];
    m_monsterHeadTemplate = m_availableMonsterHeadList.empty()
                                ? std::string()
                                : m_availableMonsterHeadList[static_cast<size_t>(monsterIndex)];

    m_listGpeElement.clear();
    TrackLayout::Input input;
    input.anchor = AnchorPosition();
    input.templates = {.normalHead = m_normalHeadTemplate,
                       .monsterHead = m_monsterHeadTemplate,
                       .whiteToothPaste = assets.whiteToothPastePrefab(),
                       .greenToothPaste = assets.greenToothPastePrefab(),
                       .obstacle = assets.obstaclePrefab,
                       .collectibleFinisher = assets.collectibleFinisher,
                       .skinCollectible = assets.skinCollectible};
    input.skinsLeft = hasApp && ApplicationManager::datas().RandomUnlockableContentRemainingCount(
                                    UnlockableContentType::ToothBrush) > 0;
    // No kind has been placed yet, so this first layout rests on the authored steps alone. The
    // loop below replaces it whenever the real track differs.
    TrackLayout layout = TrackLayout::Lay(m_gpeElementsArray, settings, input);

    for (size_t i = 0; i < m_gpeElementsArray.size(); ++i) {
        const LevelGpe& step = m_gpeElementsArray[i];
        // A copy, so that the template name can be overridden for this step without changing the
        // layout.
        TrackLayout::Placement place = layout.placements[i];
        if (i < m_stepTemplates.size() && !m_stepTemplates[i].empty())
            place.templateName = m_stepTemplates[i];
        if (step.gpeType == GpeType::MonsterHead && place.templateName.empty())
            engine::Log::Warning("Level: no monster head equipped, step {} left empty", i);
        engine::GameObject* placed = PlaceTemplate(place.templateName, place.position);
        // Recorded only at progression 0, for the second tutorial stop. The value 0 doubles as
        // "none found", so green steps at 3 and 6 record 3, and a green step at index 0 leaves the
        // search open for a later one.
        if (step.gpeType == GpeType::GreenToothPaste && progression == 0 && m_firstShitGpeIndexInLevel0 == 0)
            m_firstShitGpeIndexInLevel0 = static_cast<int32_t>(i);

        GpeElement* element = placed ? placed->GetComponent<GpeElement>() : nullptr;
        if (placed && !element)
            engine::Log::Warning("Level: step {} ({}) placed \"{}\" without a GpeElement", i,
                                 GpeTypeName(step.gpeType), placed->name());
        if (element) {
            // The branch follows the authored kind of the step, not the kind of the element found
            // in the template. These values have to be in place before InitGpe at the end of the
            // loop, which sets the element up from them.
            if (IsHead(step.gpeType))
                element->canUseTeethPaste = !step.isTongueOut;
            else if (step.gpeType == GpeType::Obstacle)
                element->SetObstacleValues(step.lowObstacleEnabled, step.mediumObstacleEnabled,
                                           step.highObstacleEnabled);
        }

        // The linked collectible is not added to m_listGpeElement, as a second entry for one step
        // would shift the index of each later step.
        if (place.linkedCollectible)
            PlaceTemplate(input.templates.collectibleFinisher, *place.linkedCollectible);

        // Null is stored too, to keep the list aligned with the authored steps.
        m_listGpeElement.push_back(element);

        // The gaps follow what really stands: a template that held another kind, or no element,
        // moves the rest of the track accordingly.
        input.placedKinds.push_back(KindOf(element));
        // If a MonsterHead was expected and nothing was placed, the kinds differ and the track is
        // laid again. Elements already standing are not moved; the new layout serves the steps
        // still to come and the finish line.
        if (input.placedKinds.back() != place.kind)
            layout = TrackLayout::Lay(m_gpeElementsArray, settings, input);
        if (element)
            element->InitGpe();
    }
    PlaceFinishLine(layout.endZ);
}

void Level::PlaceFinishLine(float z) {
    const bool hasApp = ApplicationManager::isInitialized();
    const engine::Vector3 anchor = AnchorPosition();
    const engine::Vector3 position(anchor.x, anchor.y, z);
    m_finisherInstance =
        PlaceTemplate(hasApp ? ApplicationManager::assets().finishingLinePrefab : std::string(), position);
    // Without a finish-line instance the computed position is used, so the finisher still gets its
    // place. CheckPositionFinisher needs the instance, however, and does nothing without it.
    const engine::Vector3 linePosition =
        m_finisherInstance ? m_finisherInstance->transform().position() : position;
    // The track runs toward -z, so subtracting puts the finisher beyond the line: a line at z =
    // -100 gives -120. Only y and z follow the line; x is fixed.
    if (finisher)
        finisher->transform().SetPosition(
            engine::Vector3(kFinisherX, linePosition.y, linePosition.z - kFinisherBehindFinishLine));
    engine::GameObject* fx =
        PlaceTemplate(hasApp ? ApplicationManager::assets().finishLineFX : std::string(), position);
    m_finishLinePS = fx ? fx->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

// --- run ---

void Level::UpdateIncrementalSpeed() {
    // During a tutorial stop the bonus is held back although its timer goes on running.
    if (m_delayIncrementalSpeed > 0.0f || isInTutoGameplay)
        return;
    const GameSettings& settings = ApplicationManager::gameSettings();
    m_delayIncrementalSpeed = settings.incrementalTime;
    // With a value of 0.5 and a maximum of 2 the bonus goes 0.5, 1, 1.5, 2 and then stays at 2.
    // The event is still raised after each wait at the maximum, so listeners must accept a
    // repeated value.
    m_incrementalBonusSpeed =
        std::min(m_incrementalBonusSpeed + settings.incrementalValue, settings.maxIncrementalBonusSpeed);
    OnIncrementalSpeedTrigger.Raise(m_incrementalBonusSpeed);
}

void Level::ResetIncrementalSpeed() {
    m_incrementalBonusSpeed = 0.0f;
    m_delayIncrementalSpeed = ApplicationManager::gameSettings().incrementalTime;
    OnIncrementalSpeedTrigger.Raise(0.0f);
}

void Level::HapticWithCooldown(engine::HapticPreset preset) {
    // A request made during the cooldown is dropped, not played later.
    if (m_delayHaptic > 0.0f)
        return;
    m_delayHaptic = ApplicationManager::gameSettings().HapticCooldown;
    Vibration::Haptic(preset);
}

void Level::CheckPositionFinisher() {
    ToothBrush* brush = m_toothBrush ? m_toothBrush : ToothBrush::instance;
    if (!brush || !m_finisherInstance)
        return;
    // The brush moves toward -z, so having reached the line means a z that is equal or smaller.
    // The flag is set before the sequence starts, so the next physics step cannot start another.
    if (brush->transform().position().z <= m_finisherInstance->transform().position().z) {
        m_isEndGame = true;
        StartSequence(EndLevelSequence());
    }
}

engine::Sequence Level::EndLevelSequence() {
    if (m_finishLinePS)
        m_finishLinePS->Play();
    // The effect plays alone for half a second while the game still counts as running. The state
    // then changes before the finisher is initialised, so FixedUpdate is already idle by that
    // time.
    co_await engine::Seconds(kFinishLineDelay);
    if (GameManager::instance)
        GameManager::instance->SetGameState(GameState::Finisher);
    if (finisher)
        finisher->InitFinisher();
    // The brush is looked up after the wait instead of being held across it.
    if (ToothBrush* brush = m_toothBrush ? m_toothBrush : ToothBrush::instance)
        brush->StartTrailToothPastCorout(false);
}

void Level::TutoGameplay() {
    if (!ApplicationManager::isInitialized() || ApplicationManager::datas().levelProgression() != 0)
        return;
    ToothBrush* brush = m_toothBrush ? m_toothBrush : ToothBrush::instance;
    // The first element is required for both stops: when step 0 placed nothing, the green
    // toothpaste stop is skipped as well.
    if (!brush || m_listGpeElement.empty() || !m_listGpeElement[0])
        return;
    const float b = brush->transform().position().z;
    const float z0 = m_listGpeElement[0]->transform().position().z;
    // m_useTutoGameplay counts the stops made: at 0 the first element is watched, at 1 the first
    // recorded green toothpaste, and from 2 on nothing. With an element at z = -10 the stop comes
    // once the brush is at -8 or below.
    bool pause = m_useTutoGameplay == 0 && b <= z0 + kTutoDistance;
    if (!pause && m_firstShitGpeIndexInLevel0 != 0 && m_useTutoGameplay == 1) {
        const auto index = static_cast<size_t>(m_firstShitGpeIndexInLevel0);
        if (index < m_listGpeElement.size() && m_listGpeElement[index])
            pause = b <= m_listGpeElement[index]->transform().position().z + kTutoDistance;
    }
    if (!pause)
        return;
    ShowTutoGameplayAction.Raise();
    // The flag is only raised here and never cleared in this class; until another component lowers
    // it, the speed bonus stays on hold. Raising the counter with it keeps the same stop from
    // firing again at the next step.
    isInTutoGameplay = true;
    ++m_useTutoGameplay;
}

// --- handlers ---

void Level::OnRevive() {
    // The game is put back in play before fever is requested, so listeners to that request find
    // the InGame state.
    if (GameManager::instance)
        GameManager::instance->SetGameState(GameState::InGame);
    StartFeverModeAction.Raise();
}

void Level::OnLevelStart() {
    if (!canonFinisherOnceInTwo() && finisher)
        finisher->HideCanon();
}

void Level::OnPlayerInput(EInputType type) {
    // With a ratio of 2 a speed of 6 becomes 3 while touching. The incremental bonus is added
    // afterwards in CurrentSpeed, so it is not slowed: a bonus of 1 gives 4. The release restores
    // the stored default instead of multiplying back, so no rounding error builds up.
    if (type == EInputType::TouchBegin)
        m_currentSpeedGpe = m_currentSpeedGpe / ApplicationManager::gameSettings().gpeLowSpeedRatio;
    else if (type == EInputType::TouchEnd)
        m_currentSpeedGpe = m_defaultSpeedGpe;
}

void Level::OnFeverStatusChange(bool fever) {
    m_isInFever = fever;
}

void Level::OnGemCollect() {
    const GameSettings& settings = ApplicationManager::gameSettings();
    // Outside fever the factor is 1. In fever it is a fixed 2 without upgraders; with them it is
    // the player's fever upgrade value, or the starting multiplier when there is no application to
    // ask.
    float factor = 1.0f;
    if (m_isInFever) {
        if (!settings.useUpgraders)
            factor = 2.0f;
        else
            factor = ApplicationManager::isInitialized()
                         ? ApplicationManager::datas().currentFeverUpgradeLevel()
                         : settings.feverStartMultiplier;
    }
    const uint64_t gain = GemGain(factor, settings.gemCollectedPerHeadCleaned);
    // Listeners receive the old and new totals: 10 gems and a gain of 4 raise (10, 14). The count
    // is stored afterwards, so GemCollectCount still returns the old total while they run.
    OnCollectGemAction.Raise(m_gemCollectCount, m_gemCollectCount + gain);
    m_gemCollectCount += gain;
}

void Level::OnWrongBrush() {
    ResetIncrementalSpeed();
}

void Level::OnFeverSkyChange(bool fever) {
    if (fever && ApplicationManager::isInitialized()) {
        const std::vector<engine::Color>& colors = ApplicationManager::assets().feverSkyboxColors();
        // Starting from the normal colours means a short fever list changes only the entries it
        // has: with two colours given, the third stays as it was.
        std::array<engine::Color, 3> target = m_startSkyboxColors;
        for (size_t i = 0; i < target.size() && i < colors.size(); ++i)
            target[i] = colors[i];
        TweenSkyColors(target);
    } else if (!fever) {
        TweenSkyColors(m_startSkyboxColors);
    }
    // The combo does not outlast fever; going through the setter also tells its listeners about
    // the 0.
    if (!fever)
        SetCounterReward(0);
}

void Level::TweenSkyColors(const std::array<engine::Color, 3>& to) {
    if (!m_currentSkybox)
        return;
    for (size_t i = 0; i < to.size(); ++i) {
        // The previous fade is stopped first, or two tweens would write the same colour when fever
        // ends during the fade in.
        m_skyTweens[i].Kill();
        std::shared_ptr<engine::Material> sky = m_currentSkybox;
        const std::string name = SkyColorName(i);
        // The lambdas hold the material and name by value because they run after this function has
        // returned. The shared pointer keeps the material alive for as long as the tween keeps
        // them.
        m_skyTweens[i] = engine::Tweens::To(
            *this, [sky, name] { return sky->GetColor(name); },
            [sky, name](engine::Color c) { sky->SetColor(name, c); }, to[i], kSkyTweenDuration);
    }
}

void Level::OnEquipUnlockableContent(const UnlockableContent* content, bool) {
    if (content && content->unlockableContentType == UnlockableContentType::ZombieHead)
        m_headZombieChangedInShop = true;
}

void Level::OnQuitShop() {
    if (!m_headZombieChangedInShop)
        return;
    m_headZombieChangedInShop = false;
    ReplaceMonsterHeads();
}

void Level::ReplaceMonsterHeads() {
    // The list is read again first, since it still holds the models equipped when the level was
    // built. One model is then drawn for all the monster heads, as in InitLevel.
    InitAvailableMonsterHeadList();
    const int index = engine::Random::Shared().Range(0, static_cast<int>(m_availableMonsterHeadList.size()));
    m_monsterHeadTemplate = m_availableMonsterHeadList.empty()
                                ? std::string()
                                : m_availableMonsterHeadList[static_cast<size_t>(index)];
    // The new heads stand where the old ones do: the track laid again from what each step holds.
    const GameSettings& settings = ApplicationManager::gameSettings();
    TrackLayout::Input input;
    input.anchor = AnchorPosition();
    for (const GpeElement* element : m_listGpeElement)
        input.placedKinds.push_back(KindOf(element));
    // Templates and skinsLeft are left at their defaults because only the z of each placement is
    // used from this layout.
    TrackLayout layout = TrackLayout::Lay(m_gpeElementsArray, settings, input);
    for (size_t i = 0; i < m_listGpeElement.size() && i < layout.placements.size(); ++i) {
        GpeElement* element = m_listGpeElement[i];
        if (!element || element->gpeType != GpeType::MonsterHead || m_monsterHeadTemplate.empty())
            continue;
        engine::GameObject* placed = PlaceTemplate(
            m_monsterHeadTemplate, engine::Vector3(input.anchor.x, input.anchor.y, layout.placements[i].z));
        GpeElement* replacement = placed ? placed->GetComponent<GpeElement>() : nullptr;
        if (!replacement) {
            // When the template has no GpeElement, its instance is removed and the old head stays
            // in place and in the list.
            if (placed)
                engine::Destroy(placed);
            continue;
        }
        replacement->canUseTeethPaste = !m_gpeElementsArray[i].isTongueOut;
        // The list takes the new head before the old object is destroyed, so the entry does not
        // keep pointing at the old one.
        m_listGpeElement[i] = replacement;
        engine::Destroy(&element->gameObject());
        replacement->InitGpe();
        // A template that holds another kind changes the gap after it, so the track is laid again
        // and the monster heads still to be replaced take their z from the new layout.
        if (replacement->gpeType != GpeType::MonsterHead) {
            input.placedKinds[i] = replacement->gpeType;
            layout = TrackLayout::Lay(m_gpeElementsArray, settings, input);
        }
    }
}

} // namespace game
