// The root component of every level: builds the whole track at creation and owns the run's numbers
// (speed, gems, combo, fever flag, tutorial, finish line, revive).
//
// Authored fields (public) are set by the level recipe before Awake. At Awake the level subscribes to
// its events, lists the equipped monster-head models, chooses its speeds and builds the track under
// m_parentHeads starting at the anchor's z and going toward -z; at Start it keeps the sky colours and
// tints the ground. It holds its subscriptions as connections, which end with it. Speeds are world units
// per second.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/LevelGpe.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class ParticleSystem;
class Transform;
class GameObject;
} // namespace engine

namespace game {

class Finisher;
class GpeElement;
class ToothBrush;
struct GameSettings;
struct UnlockableContent;
enum class EInputType;

class Level : public engine::Behaviour {
public:
    static inline GameEvents::OnCollectGemAction OnCollectGemAction;
    static inline GameEvents::OnCounterRewardUpdate OnCounterRewardUpdate;
    static inline GameEvents::OnIncrementalSpeedTrigger OnIncrementalSpeedTrigger;
    static inline GameEvents::StartFeverModeAction StartFeverModeAction;
    static inline GameEvents::ShowTutoGameplayAction ShowTutoGameplayAction;

    // --- authored (set by the level recipe) ---
    // The anchor: x and y of heads and toothpaste, z of the first step.
    engine::Transform* m_firstPosToInstantiateHead = nullptr;
    // Parent of every placed element.
    engine::Transform* m_parentHeads = nullptr;
    // The level's finisher, moved into place at build time.
    Finisher* finisher = nullptr;
    engine::MeshRenderer* m_groundRenderer = nullptr;
    std::vector<engine::MeshRenderer*> m_groundBorderRenderer;
    ToothBrush* m_toothBrush = nullptr;
    // Fixed base speed; a magnitude below 0.01 means it is drawn at random.
    float m_GameSpeed = 0.0f;
    std::vector<LevelGpe> m_gpeElementsArray;

    // --- run state read and written by other components ---
    int32_t collectibleFinisherCount = 0;
    float currentMultiplier = 1.0f;
    bool skinCollected = false;
    bool isInTutoGameplay = false;
    bool isTakeFirstToothPast = false;
    bool isTakeFirstShit = false;

    // Forward speed without fever: base speed after the touch slow-down plus the incremental bonus.
    float CurrentSpeed() const;
    int32_t CounterReward() const;
    // Stores the combo and raises OnCounterRewardUpdate.
    void SetCounterReward(int32_t value);
    // Bonus back to 0, full incrementalTime wait, OnIncrementalSpeedTrigger(0).
    void ResetIncrementalSpeed();
    // Plays `preset` unless one was played less than HapticCooldown seconds ago.
    void HapticWithCooldown(engine::HapticPreset preset);
    // True when totalLevelDoneCount is even: this level ends with the cannon.
    bool canonFinisherOnceInTwo() const;
    // Gems collected in this run.
    uint64_t GemCollectCount() const;

    // --- read-only views (interface, tests) ---
    float DefaultSpeed() const { return m_defaultSpeedGpe; }
    float CurrentSpeedGpe() const { return m_currentSpeedGpe; }
    float IncrementalBonusSpeed() const { return m_incrementalBonusSpeed; }
    float DelayIncrementalSpeed() const { return m_delayIncrementalSpeed; }
    float SpeedRangeMin() const { return m_gpeSpawnCooldownMin; }
    float SpeedRangeMax() const { return m_gpeSpawnCooldownMax; }
    bool IsInFever() const { return m_isInFever; }
    bool IsEndGame() const { return m_isEndGame; }
    int32_t UseTutoGameplay() const { return m_useTutoGameplay; }
    int32_t FirstShitGpeIndexInLevel0() const { return m_firstShitGpeIndexInLevel0; }
    // One entry per step, null where the step placed nothing.
    const std::vector<GpeElement*>& ListGpeElement() const { return m_listGpeElement; }
    // Template names of the equipped monster-head models.
    const std::vector<std::string>& AvailableMonsterHeadList() const { return m_availableMonsterHeadList; }
    engine::GameObject* FinisherInstance() const { return m_finisherInstance; }
    engine::ParticleSystem* FinishLinePS() const { return m_finishLinePS; }
    const std::shared_ptr<engine::Material>& CurrentSkybox() const { return m_currentSkybox; }
    const std::array<engine::Color, 3>& StartSkyboxColors() const { return m_startSkyboxColors; }

    // --- the rules, as pure functions ---
    // The two ends of the random base-speed range after `totalLevelDone` wins (single precision,
    // division before multiplication; the level-20 values from 20 wins on).
    static std::pair<float, float> SpeedRange(const GameSettings& settings, int32_t totalLevelDone);
    // The base speed: `gameSpeed` when its magnitude is at least 0.01, else `randomDraw`.
    static bool IsGameSpeedSet(float gameSpeed);
    // Distance from a placed element of kind `placed` to the next step (`next` null after the last).
    static float GapAfter(GpeType placed, const LevelGpe* next, const GameSettings& settings);
    // factor x perHead rounded to the nearest integer, halves to even (0 for a negative product).
    static uint64_t GemGain(float factor, int32_t perHead);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    // Track construction; a generated level replaces it.
    virtual void InitLevel();
    // Places one element template at `position` under m_parentHeads; null when the name is empty.
    engine::GameObject* PlaceTemplate(const std::string& templateName, const engine::Vector3& position);
    // Places the finish line, the finisher and the finish-line effect after a track ending at `z`.
    void PlaceFinishLine(float z);
    engine::Vector3 AnchorPosition() const;

    std::vector<GpeElement*> m_listGpeElement;
    // Per step, a template that replaces the one the layout chose (a generated track's own draws);
    // an empty entry, or none, keeps the layout's.
    std::vector<std::string> m_stepTemplates;

private:
    void InitAvailableMonsterHeadList();
    void SetGpeSpeed();
    void UpdateIncrementalSpeed();
    void CheckPositionFinisher();
    void TutoGameplay();
    engine::Sequence EndLevelSequence();
    void TweenSkyColors(const std::array<engine::Color, 3>& to);

    // Event handlers.
    void OnRevive();
    void OnLevelStart();
    void OnPlayerInput(EInputType type);
    void OnFeverStatusChange(bool fever);
    void OnGemCollect();
    void OnWrongBrush();
    void OnFeverSkyChange(bool fever);
    void OnEquipUnlockableContent(const UnlockableContent* content, bool playFX);
    void OnQuitShop();
    void ReplaceMonsterHeads();

    engine::Subscriptions m_subscriptions;
    std::vector<std::string> m_availableMonsterHeadList;
    std::string m_normalHeadTemplate;
    std::string m_monsterHeadTemplate;
    int32_t m_counterReward = 0;
    float m_gpeSpawnCooldownMin = 5.0f;
    float m_gpeSpawnCooldownMax = 5.0f;
    float m_defaultSpeedGpe = 0.0f;
    float m_currentSpeedGpe = 0.0f;
    engine::GameObject* m_finisherInstance = nullptr;
    engine::ParticleSystem* m_finishLinePS = nullptr;
    std::shared_ptr<engine::Material> m_currentSkybox;
    std::array<engine::Color, 3> m_startSkyboxColors{};
    float m_incrementalBonusSpeed = 0.0f;
    float m_delayIncrementalSpeed = 0.0f;
    uint64_t m_gemCollectCount = 0;
    bool m_isEndGame = false;
    bool m_headZombieChangedInShop = false;
    float m_delayHaptic = 0.0f;
    int32_t m_useTutoGameplay = 0;
    bool m_isInFever = false;
    int32_t m_firstShitGpeIndexInLevel0 = 0;
    std::array<engine::Tween, 3> m_skyTweens;
};

} // namespace game
