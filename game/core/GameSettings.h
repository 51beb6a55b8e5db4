// Tuning section of the configuration: every gameplay, economy and presentation value, with the code
// defaults (values without one start at zero / false / empty and come from config.json), and the
// upgrade formulas. Durations are in seconds; speeds and distances in world units.
#pragma once

#include "engine/core/Math.h"
#include "game/core/CurveData.h"
#include "game/core/MaterialData.h"
#include "game/core/TextReward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct GameSettings {
    // --- Screens, counters and rewards ---
    float noThankBtnApparitionDelay = 4.0f;
    float fadeTransitionDuration = 0.5f;
    float HapticCooldown = 0.1f;
    int32_t gemCollectedPerHeadCleaned = 5;
    std::vector<TextReward> textReward;
    uint64_t softGainWithFreeRV = 200;
    float defaultCounterGainTimer = 1.5f;
    float defaultCounterLooseTimer = 1.5f;
    float gaugeMultiplierRVLoopDuration = 1.0f;
    bool useGaugeSpeedFeedback = true;
    uint64_t dailySoftCurrencyGiftValue = 500;
    uint64_t dailyMissionBigRewardValue = 5000;

    // --- Steering and feel ---
    float controllerSensitivity = 1.0f;
    int32_t toothBrushHitLayer = 0; // layer mask; not read by the game
    float m_ToothBrushMoveSpeed = 5.0f;
    float m_ToothBrushRotationSpeed = 5.0f;
    engine::Vector3 punchToothbrushOnImpactValue{0.0f};
    float punchToothbrushOnImpactDuration = 0.0f;
    CurveData punchToothbrushOnImpactEase;

    // --- Track layout and speed ---
    int32_t onBoardingLevelToSkipCount = 0;
    float bonusSpeedFeverMode = 0.0f;
    int32_t perfectHeadCountToTriggerFeverMode = 0;
    float timeInFeverMode = 0.0f;
    float incrementalValue = 0.0f;
    float incrementalTime = 0.0f;
    float maxIncrementalBonusSpeed = 0.0f;
    float smallOffsetBetweenHeads = 2.0f;
    float largeOffsetBetweenHeads = 2.0f; // not read by the game
    float offsetBetweenToothPaste = 2.0f;
    float offsetBetweenObstacle = 4.0f;
    float gpeSpeedMinLvl1 = 5.0f;
    float gpeSpeedMinLvl20 = 3.0f;
    float gpeSpeedMaxLvl1 = 3.0f;
    float gpeSpeedMaxLvl20 = 6.0f;
    CurveData animCurveHeadHead;
    CurveData animCurveHeadFinisher; // not read by the game
    float gpeLowSpeedRatio = 2.0f;

    // --- Toothpaste and heads ---
    float toothPasteMax = 10.0f;
    float toothPasteAmountToCompleteBrush = 5.0f;
    float toothPasteHideSpeed = 5.0f;
    int32_t levelPerEnviro = 5;
    engine::Color dirtyColor{0.0f, 0.0f, 0.0f, 0.0f}; // not read by the game
    MaterialData dirtyTeethMaterial;
    MaterialData cleanTeethMaterial;
    MaterialData neutralTeethMaterial;

    // --- Unlock pacing ---
    float distanceSlideToFinisher = 0.2f;
    int32_t levelCountToUnlockBonus = 4;
    int32_t levelCountToUnlockGpe = 3;
    int32_t levelCountToUnlockMission = 5;
    int32_t missionCountToUnlockBigReward = 5;

    // --- Upgrades ---
    float gemUpgradeIncrease = 0.1f;
    int32_t gemUpgradeMaxLevel = 30;
    float finisherUpgradeIncrease = 0.01f;
    int32_t finisherUpgradeMaxLevel = 30; // not read by the game
    float feverStartMultiplier = 1.0f;
    float feverUpgradeIncrease = 0.01f;
    int32_t feverUpgradeMaxLevel = 30;
    uint64_t priceUpgradeIncrease = 100;
    uint64_t priceUpgradeBase = 100;

    // --- Finisher ---
    int32_t finisherVersion = 1;
    std::vector<engine::Color> colorMultiplier;
    float finisherScratchValueNeeded = 1.0f;
    int32_t finisherTeethToCleanCount = 3;
    CurveData animCurvePreviewTeeth;
    CurveData decelerationSpeed;
    float speedToothPasteFinisher = 10.0f;
    float cannonFinisherIncPerHead = 0.1f;

    // --- Bonus cards ---
    bool bonusCardAppearOnlyAfterSimpleCollect = false;
    float bonusCardItemDropRate = 0.2f;
    float bonusCardGemBestGemDropRate = 0.4f;
    std::vector<int32_t> bonusCardGemSmallRewardAvailableArray;
    std::vector<int32_t> bonusCardGemBigRewardAvailableArray;
    std::vector<int32_t> revealedBonusCardPriceReductionArray;

    // --- Variants and remote switches ---
    int32_t captureEnviroIndex = 0;
    int32_t abTest = 0; // not read by the game
    int32_t abVersionSept21 = 0;
    std::string fastProgression = "0";
    bool isFastProgression = false;
    bool useUpgraders = true;
    bool useRevealedCardBonus = true;
    bool useSkinCollectible = true;
    std::string bonusCardsShuffle = "0";
    bool areBonusCardsShuffled = false;

    // --- Upgrade formulas (level indices are not range-checked; callers keep them in 0..max) ---

    // priceUpgradeBase + priceUpgradeIncrease * level, in unsigned 64-bit arithmetic with the level
    // widened with its sign.
    uint64_t GetUpgradePrice(int32_t level) const;
    // gemUpgradeIncrease * level + 1
    float GetGemUpgradeValue(int32_t level) const;
    // (finisherUpgradeIncrease * level) * 10 + 1
    float GetFinisherUpgradeShownValue(int32_t level) const;
    // finisherUpgradeIncrease * level + 1
    float GetFinisherUpgradeValue(int32_t level) const;
    // feverStartMultiplier + feverUpgradeIncrease * level
    float GetFeverUpgradeValue(int32_t level) const;
};

} // namespace game
