#include "game/gameplay/Level.h"

#include "engine/core/Math.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"

#include <cmath>

namespace game {

std::pair<float, float> Level::SpeedRange(const GameSettings& s, int32_t totalLevelDone) {
    if (totalLevelDone >= 20)
        return {s.gpeSpeedMinLvl20, s.gpeSpeedMaxLvl20};
    const float t = static_cast<float>(totalLevelDone);
    const float minStep = (s.gpeSpeedMinLvl20 - s.gpeSpeedMinLvl1) / 20.0f;
    const float maxStep = (s.gpeSpeedMaxLvl20 - s.gpeSpeedMaxLvl1) / 20.0f;
    return {s.gpeSpeedMinLvl1 + minStep * t, s.gpeSpeedMaxLvl1 + maxStep * t};
}

bool Level::IsGameSpeedSet(float gameSpeed) {
    return std::fabs(gameSpeed) >= 0.01f;
}

float Level::GapAfter(GpeType placed, const LevelGpe* next, const GameSettings& s) {
    if (IsHead(placed))
        return next && IsToothPaste(next->gpeType) ? s.offsetBetweenToothPaste : s.smallOffsetBetweenHeads;
    if (placed == GpeType::Obstacle)
        return s.offsetBetweenObstacle;
    return s.offsetBetweenToothPaste;
}

uint64_t Level::GemGain(float factor, int32_t perHead) {
    const float product = factor * static_cast<float>(perHead);
    const int rounded = engine::math::RoundToEven(product);
    return rounded > 0 ? static_cast<uint64_t>(rounded) : 0;
}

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

void Level::ResetIncrementalSpeed() {}
void Level::HapticWithCooldown(engine::HapticPreset) {}

bool Level::canonFinisherOnceInTwo() const {
    return !ApplicationManager::isInitialized() || ApplicationManager::datas().totalLevelDoneCount() % 2 == 0;
}

uint64_t Level::GemCollectCount() const {
    return m_gemCollectCount;
}

void Level::Awake() {}
void Level::Start() {}
void Level::Update() {}
void Level::FixedUpdate() {}
void Level::OnDestroy() {}
void Level::InitLevel() {}

engine::GameObject* Level::PlaceTemplate(const std::string&, const engine::Vector3&) {
    return nullptr;
}
void Level::PlaceFinishLine(float) {}
engine::Vector3 Level::AnchorPosition() const {
    return engine::Vector3(0.0f);
}

} // namespace game
