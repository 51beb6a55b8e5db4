/*
 * Fills the game's configuration from a JSON document and later puts the remote switches on top.
 * Both loaders open the file and hand its root to GameConfig::Read, which passes the application
 * and game objects to a reader each. The game reader first copies keys into fields, then runs one
 * pass of range checks over the finished fields. Faults travel as DataFileError: one load turns
 * the error into its return value, the other collects problems and carries on. Loading has to come
 * before Inititialize, which derives switches from the loaded variant; a later load could
 * overwrite them with the file's values.
 */
#include "game/core/GameConfig.h"

#include "engine/core/Log.h"
#include "game/core/DataReader.h"

#include <fmt/format.h>
#include <string>
#include <string_view>

namespace game {

// Has external linkage, unlike the section readers in the unnamed namespace, so code in other
// files can call it for a TextReward. Both keys are required, so an entry with only one of them is
// a fault.
void ReadData(const DataReader& reader, TextReward& out) {
    reader.RequireObject();
    reader.Required("comboCount", out.comboCount);
    reader.Required("rewardText", out.rewardText);
    // Comes after the reads, because a key counts as unused until something has asked for it. The
    // same order holds in each reader here.
    reader.WarnUnusedKeys();
}

namespace {

// Bounds of the authored tuning values: far beyond any sensible setting, well inside what the game's
// arithmetic handles.
constexpr float kMaxSpeed = 1000.0f;
// Inclusive, like the other upper bounds: a duration of exactly 3600 passes.
constexpr float kMaxSeconds = 3600.0f;
constexpr float kMaxDistance = 1000.0f;
constexpr int32_t kMaxCount = 1'000'000;
// Tighter than kMaxCount: a maximum level of 20000 would pass as a plain count but is rejected for
// the three upgrade tracks.
constexpr int32_t kMaxUpgradeLevel = 10'000;

// A value already read, checked against its range; a value the file does not hold keeps its code
// default, which is in range.
template <typename T>
void Within(const DataReader& r, std::string_view key, T value, T min, T max, bool minIncluded,
            std::string_view what) {
    // Only the lower bound can be exclusive; the upper one is always part of the range. A NaN
    // fails both comparisons and so counts as out of range. T is deduced from the value and both
    // bounds together, so a double literal next to a float field does not compile.
    const bool above = minIncluded ? value >= min : value > min;
    if ((above && value <= max) || !r.Has(key))
        return;
    // Built only on failure. With an included minimum, a count of -1 gives "a count from 0 to
    // 1000000"; with an excluded one the wording becomes "above" the minimum "and at most" the
    // maximum.
    std::string expected = std::string(what) + (minIncluded ? " from " : " above ") + fmt::format("{}", min) +
                           (minIncluded ? " to " : " and at most ") + fmt::format("{}", max);
    // Reported through the member's reader rather than the section's, so that the error points at
    // the key itself.
    r.Member(key).Report(expected);
}

// Zero is rejected here, since something moving at speed zero would never arrive.
void Speed(const DataReader& r, std::string_view key, float value) {
    Within(r, key, value, 0.0f, kMaxSpeed, false, "a speed");
}
// Differs from Speed in accepting zero, so that a bonus can be authored as no bonus at all.
void SpeedBonus(const DataReader& r, std::string_view key, float value) {
    Within(r, key, value, 0.0f, kMaxSpeed, true, "a speed");
}
// Zero is accepted and means no wait.
void Duration(const DataReader& r, std::string_view key, float value) {
    Within(r, key, value, 0.0f, kMaxSeconds, true, "a duration in seconds");
}
void Distance(const DataReader& r, std::string_view key, float value) {
    Within(r, key, value, 0.0f, kMaxDistance, true, "a distance");
}
// Shares the upper bound of distances but excludes zero, unlike Distance.
void Amount(const DataReader& r, std::string_view key, float value) {
    Within(r, key, value, 0.0f, kMaxDistance, false, "an amount");
}
// Uses the bound of speeds, 1000, as a general ceiling for multipliers. Zero is allowed; a value
// that must not be zero needs a stricter check, as gpeLowSpeedRatio has.
void Factor(const DataReader& r, std::string_view key, float value) {
    Within(r, key, value, 0.0f, kMaxSpeed, true, "a factor");
}
// A fraction, not a percentage: 0.25 passes and 25 is reported.
void Rate(const DataReader& r, std::string_view key, float value) {
    Within(r, key, value, 0.0f, 1.0f, true, "a rate");
}
// The optional last argument lowers the ceiling for fields that need a smaller one.
void Count(const DataReader& r, std::string_view key, int32_t value, int32_t max = kMaxCount) {
    Within(r, key, value, 0, max, true, "a count");
}

// The values the game divides by, counts with or moves by: a negative speed never reaches the end of
// the track, a negative gem count pays nothing or wraps, and so on.
void CheckGameRanges(const DataReader& r, const GameSettings& g) {
    // The key strings must match those in ReadGame exactly. Within asks the document whether it
    // holds the key, so a misspelt key here looks absent and its check passes silently, whatever
    // the value.
    Duration(r, "noThankBtnApparitionDelay", g.noThankBtnApparitionDelay);
    Duration(r, "fadeTransitionDuration", g.fadeTransitionDuration);
    Duration(r, "HapticCooldown", g.HapticCooldown);
    Count(r, "gemCollectedPerHeadCleaned", g.gemCollectedPerHeadCleaned);
    Duration(r, "defaultCounterGainTimer", g.defaultCounterGainTimer);
    Duration(r, "defaultCounterLooseTimer", g.defaultCounterLooseTimer);
    Duration(r, "gaugeMultiplierRVLoopDuration", g.gaugeMultiplierRVLoopDuration);
    Factor(r, "controllerSensitivity", g.controllerSensitivity);
    Speed(r, "m_ToothBrushMoveSpeed", g.m_ToothBrushMoveSpeed);
    Speed(r, "m_ToothBrushRotationSpeed", g.m_ToothBrushRotationSpeed);
    Duration(r, "punchToothbrushOnImpactDuration", g.punchToothbrushOnImpactDuration);
    Count(r, "onBoardingLevelToSkipCount", g.onBoardingLevelToSkipCount);
    SpeedBonus(r, "bonusSpeedFeverMode", g.bonusSpeedFeverMode);
    Count(r, "perfectHeadCountToTriggerFeverMode", g.perfectHeadCountToTriggerFeverMode);
    Duration(r, "timeInFeverMode", g.timeInFeverMode);
    SpeedBonus(r, "incrementalValue", g.incrementalValue);
    Duration(r, "incrementalTime", g.incrementalTime);
    SpeedBonus(r, "maxIncrementalBonusSpeed", g.maxIncrementalBonusSpeed);
    Distance(r, "smallOffsetBetweenHeads", g.smallOffsetBetweenHeads);
    Distance(r, "largeOffsetBetweenHeads", g.largeOffsetBetweenHeads);
    Distance(r, "offsetBetweenToothPaste", g.offsetBetweenToothPaste);
    Distance(r, "offsetBetweenObstacle", g.offsetBetweenObstacle);
    Speed(r, "gpeSpeedMinLvl1", g.gpeSpeedMinLvl1);
    Speed(r, "gpeSpeedMinLvl20", g.gpeSpeedMinLvl20);
    Speed(r, "gpeSpeedMaxLvl1", g.gpeSpeedMaxLvl1);
    Speed(r, "gpeSpeedMaxLvl20", g.gpeSpeedMaxLvl20);
    // The track speed is divided by it.
    Within(r, "gpeLowSpeedRatio", g.gpeLowSpeedRatio, 0.0f, kMaxSpeed, false, "a ratio");
    Amount(r, "toothPasteMax", g.toothPasteMax);
    Amount(r, "toothPasteAmountToCompleteBrush", g.toothPasteAmountToCompleteBrush);
    Speed(r, "toothPasteHideSpeed", g.toothPasteHideSpeed);
    Count(r, "levelPerEnviro", g.levelPerEnviro);
    Distance(r, "distanceSlideToFinisher", g.distanceSlideToFinisher);
    Count(r, "levelCountToUnlockBonus", g.levelCountToUnlockBonus);
    Count(r, "levelCountToUnlockGpe", g.levelCountToUnlockGpe);
    Count(r, "levelCountToUnlockMission", g.levelCountToUnlockMission);
    Count(r, "missionCountToUnlockBigReward", g.missionCountToUnlockBigReward);
    Factor(r, "gemUpgradeIncrease", g.gemUpgradeIncrease);
    // Passes the lower ceiling of 10000 in place of the default million, as the two other upgrade
    // levels below do.
    Count(r, "gemUpgradeMaxLevel", g.gemUpgradeMaxLevel, kMaxUpgradeLevel);
    Factor(r, "finisherUpgradeIncrease", g.finisherUpgradeIncrease);
    Count(r, "finisherUpgradeMaxLevel", g.finisherUpgradeMaxLevel, kMaxUpgradeLevel);
    Factor(r, "feverStartMultiplier", g.feverStartMultiplier);
    Factor(r, "feverUpgradeIncrease", g.feverUpgradeIncrease);
    Count(r, "feverUpgradeMaxLevel", g.feverUpgradeMaxLevel, kMaxUpgradeLevel);
    // An array has no range for Within to compare, so emptiness is tested by hand. The separate
    // Guard keeps a fault met while fetching the member from ending the remaining checks when
    // problems are being collected.
    if (g.colorMultiplier.empty())
        r.Guard([&] { r.Member("colorMultiplier").Report("a non-empty array of colours"); });
    Amount(r, "finisherScratchValueNeeded", g.finisherScratchValueNeeded);
    // The ceiling is 100 for this count alone: 100 passes, 101 is reported as not being "a count
    // from 0 to 100".
    Count(r, "finisherTeethToCleanCount", g.finisherTeethToCleanCount, 100);
    Speed(r, "speedToothPasteFinisher", g.speedToothPasteFinisher);
    Factor(r, "cannonFinisherIncPerHead", g.cannonFinisherIncPerHead);
    // Both drop rates must lie between 0 and 1, ends included.
    Rate(r, "bonusCardItemDropRate", g.bonusCardItemDropRate);
    Rate(r, "bonusCardGemBestGemDropRate", g.bonusCardGemBestGemDropRate);
}

void ReadApplication(const DataReader& r, ApplicationConfig& a) {
    r.RequireObject();
    r.Optional("version", a.version);
    r.Optional("targetFrameRate", a.targetFrameRate);
    // Tested directly instead of through Within, as there is a lower limit only: 1 passes, 0 and
    // negative rates are reported.
    if (a.targetFrameRate < 1)
        r.Member("targetFrameRate").Report("a frame rate of at least 1");
    r.Optional("splashScreenDuration", a.splashScreenDuration);
    r.Optional("enableRemoteSettings", a.enableRemoteSettings);
    r.Required("enableAds", a.enableAds);
    r.Optional("enableOfflineEarning", a.enableOfflineEarning);
    r.Required("enableFakeRV", a.enableFakeRV);
    r.Optional("enableBonusCardPanel", a.enableBonusCardPanel);
    r.Required("enableWinPanelUnlockItemGauge", a.enableWinPanelUnlockItemGauge);
    r.WarnUnusedKeys();
}

// Values the game reads but the code gives no default for are Required; everything else is Optional.
void ReadGame(const DataReader& r, GameSettings& g) {
    // A new setting needs a line here, or its key in the file only produces an unused-key warning.
    // If it is a number with limits, it needs a line in CheckGameRanges too.
    r.RequireObject();
    // Screens, counters and rewards
    r.Optional("noThankBtnApparitionDelay", g.noThankBtnApparitionDelay);
    r.Optional("fadeTransitionDuration", g.fadeTransitionDuration);
    r.Optional("HapticCooldown", g.HapticCooldown);
    r.Optional("gemCollectedPerHeadCleaned", g.gemCollectedPerHeadCleaned);
    r.Required("textReward", g.textReward);
    r.Optional("softGainWithFreeRV", g.softGainWithFreeRV);
    r.Optional("defaultCounterGainTimer", g.defaultCounterGainTimer);
    r.Optional("defaultCounterLooseTimer", g.defaultCounterLooseTimer);
    r.Optional("gaugeMultiplierRVLoopDuration", g.gaugeMultiplierRVLoopDuration);
    r.Optional("useGaugeSpeedFeedback", g.useGaugeSpeedFeedback);
    r.Optional("dailySoftCurrencyGiftValue", g.dailySoftCurrencyGiftValue);
    r.Optional("dailyMissionBigRewardValue", g.dailyMissionBigRewardValue);
    // Steering and feel
    r.Optional("controllerSensitivity", g.controllerSensitivity);
    r.Optional("toothBrushHitLayer", g.toothBrushHitLayer);
    r.Optional("m_ToothBrushMoveSpeed", g.m_ToothBrushMoveSpeed);
    r.Optional("m_ToothBrushRotationSpeed", g.m_ToothBrushRotationSpeed);
    r.Required("punchToothbrushOnImpactValue", g.punchToothbrushOnImpactValue);
    r.Required("punchToothbrushOnImpactDuration", g.punchToothbrushOnImpactDuration);
    r.Required("punchToothbrushOnImpactEase", g.punchToothbrushOnImpactEase);
    // Track layout and speed
    r.Required("onBoardingLevelToSkipCount", g.onBoardingLevelToSkipCount);
    r.Required("bonusSpeedFeverMode", g.bonusSpeedFeverMode);
    r.Required("perfectHeadCountToTriggerFeverMode", g.perfectHeadCountToTriggerFeverMode);
    r.Required("timeInFeverMode", g.timeInFeverMode);
    r.Required("incrementalValue", g.incrementalValue);
    r.Required("incrementalTime", g.incrementalTime);
    r.Required("maxIncrementalBonusSpeed", g.maxIncrementalBonusSpeed);
    r.Optional("smallOffsetBetweenHeads", g.smallOffsetBetweenHeads);
    r.Optional("largeOffsetBetweenHeads", g.largeOffsetBetweenHeads);
    r.Optional("offsetBetweenToothPaste", g.offsetBetweenToothPaste);
    r.Optional("offsetBetweenObstacle", g.offsetBetweenObstacle);
    r.Optional("gpeSpeedMinLvl1", g.gpeSpeedMinLvl1);
    r.Optional("gpeSpeedMinLvl20", g.gpeSpeedMinLvl20);
    r.Optional("gpeSpeedMaxLvl1", g.gpeSpeedMaxLvl1);
    r.Optional("gpeSpeedMaxLvl20", g.gpeSpeedMaxLvl20);
    r.Required("animCurveHeadHead", g.animCurveHeadHead);
    r.Optional("animCurveHeadFinisher", g.animCurveHeadFinisher);
    r.Optional("gpeLowSpeedRatio", g.gpeLowSpeedRatio);
    // Toothpaste and heads
    r.Optional("toothPasteMax", g.toothPasteMax);
    r.Optional("toothPasteAmountToCompleteBrush", g.toothPasteAmountToCompleteBrush);
    r.Optional("toothPasteHideSpeed", g.toothPasteHideSpeed);
    r.Optional("levelPerEnviro", g.levelPerEnviro);
    r.Optional("dirtyColor", g.dirtyColor);
    r.Required("dirtyTeethMaterial", g.dirtyTeethMaterial);
    r.Required("cleanTeethMaterial", g.cleanTeethMaterial);
    r.Required("neutralTeethMaterial", g.neutralTeethMaterial);
    // Unlock pacing
    r.Optional("distanceSlideToFinisher", g.distanceSlideToFinisher);
    r.Optional("levelCountToUnlockBonus", g.levelCountToUnlockBonus);
    r.Optional("levelCountToUnlockGpe", g.levelCountToUnlockGpe);
    r.Optional("levelCountToUnlockMission", g.levelCountToUnlockMission);
    r.Optional("missionCountToUnlockBigReward", g.missionCountToUnlockBigReward);
    // Upgrades
    r.Optional("gemUpgradeIncrease", g.gemUpgradeIncrease);
    r.Optional("gemUpgradeMaxLevel", g.gemUpgradeMaxLevel);
    r.Optional("finisherUpgradeIncrease", g.finisherUpgradeIncrease);
    r.Optional("finisherUpgradeMaxLevel", g.finisherUpgradeMaxLevel);
    r.Optional("feverStartMultiplier", g.feverStartMultiplier);
    r.Optional("feverUpgradeIncrease", g.feverUpgradeIncrease);
    r.Optional("feverUpgradeMaxLevel", g.feverUpgradeMaxLevel);
    r.Optional("priceUpgradeIncrease", g.priceUpgradeIncrease);
    r.Optional("priceUpgradeBase", g.priceUpgradeBase);
    // Finisher
    r.Optional("finisherVersion", g.finisherVersion);
    r.Required("colorMultiplier", g.colorMultiplier);
    r.Optional("finisherScratchValueNeeded", g.finisherScratchValueNeeded);
    r.Optional("finisherTeethToCleanCount", g.finisherTeethToCleanCount);
    r.Required("animCurvePreviewTeeth", g.animCurvePreviewTeeth);
    r.Required("decelerationSpeed", g.decelerationSpeed);
    r.Optional("speedToothPasteFinisher", g.speedToothPasteFinisher);
    r.Optional("cannonFinisherIncPerHead", g.cannonFinisherIncPerHead);
    // Bonus cards
    r.Required("bonusCardAppearOnlyAfterSimpleCollect", g.bonusCardAppearOnlyAfterSimpleCollect);
    r.Optional("bonusCardItemDropRate", g.bonusCardItemDropRate);
    r.Optional("bonusCardGemBestGemDropRate", g.bonusCardGemBestGemDropRate);
    r.Required("bonusCardGemSmallRewardAvailableArray", g.bonusCardGemSmallRewardAvailableArray);
    r.Required("bonusCardGemBigRewardAvailableArray", g.bonusCardGemBigRewardAvailableArray);
    r.Required("revealedBonusCardPriceReductionArray", g.revealedBonusCardPriceReductionArray);
    // Variants and remote switches
    r.Required("captureEnviroIndex", g.captureEnviroIndex);
    r.Optional("abTest", g.abTest);
    // Inititialize computes useRevealedCardBonus and useUpgraders from this variant, so what the
    // file says for those two keys holds only until then.
    r.Required("abVersionSept21", g.abVersionSept21);
    // This string, bonusCardsShuffle and the flags that go with them are also replaced by
    // Inititialize, even when there is no remote lookup. Values authored in the file therefore do
    // not survive start-up.
    r.Optional("fastProgression", g.fastProgression);
    r.Optional("isFastProgression", g.isFastProgression);
    r.Optional("useUpgraders", g.useUpgraders);
    r.Optional("useRevealedCardBonus", g.useRevealedCardBonus);
    r.Optional("useSkinCollectible", g.useSkinCollectible);
    r.Optional("bonusCardsShuffle", g.bonusCardsShuffle);
    r.Optional("areBonusCardsShuffled", g.areBonusCardsShuffled);
    // Must follow the last read, because it tests the fields and not the document. Run earlier, it
    // would judge old values of keys whose new ones are still to be read.
    CheckGameRanges(r, g);
    r.WarnUnusedKeys();
}

} // namespace

void GameConfig::Read(const DataReader& root) {
    root.RequireObject();
    // Each section has its own Guard, so when problems are collected a fault in one section does
    // not keep the next from being read.
    root.Guard([&] { ReadApplication(root.Member("application"), application); });
    root.Guard([&] {
        // This section may be left out, unlike the two others, which are fetched without asking
        // first. If present it must be an object, but no key is read from it: the ads member keeps
        // its values and whatever the object holds is warned about.
        if (root.Has("ads")) {
            DataReader adsReader = root.Member("ads");
            adsReader.RequireObject();
            adsReader.WarnUnusedKeys();
        }
    });
    root.Guard([&] { ReadGame(root.Member("game"), game); });
    root.WarnUnusedKeys();
}

std::optional<DataFileError> GameConfig::LoadFromFile(const std::filesystem::path& file) {
    // Read into a copy so that a bad file leaves the configuration as it was.
    GameConfig loaded = *this;
    // Only DataFileError becomes a return value; another exception, such as a failed allocation,
    // passes on to the caller. In both cases only the copy has been touched.
    try {
        engine::FloatJson document;
        loaded.Read(DataReader::Open(file, document));
    } catch (const DataFileError& error) {
        return error;
    }
    *this = std::move(loaded);
    return std::nullopt;
}

// Reads straight into this object, without the copy LoadFromFile makes, so that the values that
// could be read stay even when others are faulty.
void GameConfig::LoadChecking(const std::filesystem::path& file, DataProblems& problems) {
    try {
        engine::FloatJson document;
        Read(DataReader::Open(file, document, &problems));
    } catch (const DataFileError& error) {
        // Picks up the faults that ended the read instead of being collected on the way, so that
        // they land in the same list as the rest.
        problems.Add(error);
    }
}

void GameConfig::Inititialize(const RemoteLookup& remote) {
    // Set before the listeners run, so one that checks the flag during its call already finds it
    // true.
    isInitialized = true;

    // Variant 1 turns on the revealed card bonus, 2 the upgraders, 3 both; any other number, such
    // as 0, turns both off.
    const int32_t variant = game.abVersionSept21;
    game.useRevealedCardBonus = variant == 1 || variant == 3;
    game.useUpgraders = variant == 2 || variant == 3;

    // An empty std::function throws when called, hence the test. Without a lookup the string
    // becomes empty and the switch below it is off.
    game.fastProgression = remote ? remote("FastProgression") : std::string();
    // An exact text comparison: "true", "01" or "1 " leave the switch off.
    game.isFastProgression = game.fastProgression == "1";
    game.bonusCardsShuffle = remote ? remote("BonusCardsShuffle") : std::string();
    game.areBonusCardsShuffled = game.bonusCardsShuffle == "1";

    engine::Log::Info("OnRemoteSettingsUpdate()");

    // Raised after all the switches are settled, so listeners read final values. The list is
    // cleared afterwards, so a second call computes the switches again but does not notify these
    // listeners twice.
    onInitialized.Raise();
    onInitialized.Clear();
}

} // namespace game
