/*
 * Fills GameAssets from its JSON document and answers which parts of it are current. Read walks
 * the root object section by section, with the helpers above it for enums, names, environments,
 * content types and missions. LoadFromFile runs it on a fresh object and stops at the first fault,
 * while LoadChecking runs it on this object and collects faults. The accessors at the end combine
 * the loaded lists with the config and progress given to BindProgress, and fall back to a default
 * when a pointer is null or an index does not fit.
 */
#include "game/core/GameAssets.h"

#include "game/core/DataReader.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

namespace game {

namespace {

// Accepts an exact, case-sensitive name or a whole number from minValue to maxValue. The range is
// passed apart from the table, so a caller can let through numbers that have no name. Anything
// else fails with a message such as: one of "Shop", "RV", "Tournament", "Mission" (or its number).
template <typename Enum, size_t N>
Enum ReadEnum(const DataReader& r, const std::array<std::pair<std::string_view, Enum>, N>& names,
              int32_t minValue, int32_t maxValue) {
    std::string expected = "one of";
    for (size_t i = 0; i < N; ++i)
        expected += std::string(i == 0 ? " \"" : ", \"") + std::string(names[i].first) + "\"";
    expected += " (or its number)";
    if (r.node().is_string()) {
        const std::string& text = r.node().get_ref<const std::string&>();
        for (const auto& [name, value] : names) {
            if (name == text)
                return value;
        }
        r.Fail(expected);
    }
    if (r.node().is_number_integer()) {
        int64_t v = r.node().get<int64_t>();
        // Tests the unsigned value itself, because a huge one changes sign in v:
        // 18446744073709551615 becomes -1, which would pass for an enum with a negative minValue.
        if (r.node().is_number_unsigned() && r.node().get<uint64_t>() > static_cast<uint64_t>(maxValue))
            r.Fail(expected);
        if (v >= minValue && v <= maxValue)
            return static_cast<Enum>(v);
    }
    r.Fail(expected);
}

// The order matters: ReadContentInfo takes entry i as the name of content type i, and Read
// requires as many catalog entries as this table has.
constexpr std::array<std::pair<std::string_view, UnlockableContentType>, 3> kContentTypes{{
    {"ToothBrush", UnlockableContentType::ToothBrush},
    {"Cannon", UnlockableContentType::Cannon},
    {"ZombieHead", UnlockableContentType::ZombieHead},
}};
constexpr std::array<std::pair<std::string_view, UnlockableContentInstantiationType>, 3> kInstantiationTypes{{
    {"ON_CHARACTER", UnlockableContentInstantiationType::ON_CHARACTER},
    {"FREE_ITEM", UnlockableContentInstantiationType::FREE_ITEM},
    {"FX", UnlockableContentInstantiationType::FX},
}};
// 4 and 5 are reserved claim types, accepted by number only.
constexpr std::array<std::pair<std::string_view, ClaimType>, 4> kClaimTypes{{
    {"Shop", ClaimType::Shop},
    {"RV", ClaimType::RV},
    {"Tournament", ClaimType::Tournament},
    {"Mission", ClaimType::Mission},
}};
constexpr std::array<std::pair<std::string_view, MissionType>, 4> kMissionTypes{{
    {"CollectXSoftCurrency", MissionType::CollectXSoftCurrency},
    {"HeadCleanCount", MissionType::HeadCleanCount},
    {"FeverCount", MissionType::FeverCount},
    {"LevelCount", MissionType::LevelCount},
}};

void RequireNonEmpty(const DataReader& r, const char* what) {
    if (r.ArraySize() == 0)
        r.Fail(std::string("a non-empty array of ") + what);
}

void ReadName(const DataReader& r, std::string& out) {
    out = r.String();
    if (out.empty())
        r.Report("a non-empty name");
}

// The name at `key` of `r`.
void Name(const DataReader& r, std::string_view key, std::string& out) {
    // The lookup is inside the Guard too, so in checking mode a missing key is recorded and the
    // caller's next field is still read.
    r.Guard([&] { ReadName(r.Member(key), out); });
}

// Sizes `out` first and guards each entry, so in checking mode a bad name does not shift the later
// ones to other indices.
void ReadNames(const DataReader& r, std::vector<std::string>& out, const char* what) {
    RequireNonEmpty(r, what);
    out.resize(r.ArraySize());
    for (size_t i = 0; i < out.size(); ++i)
        r.Guard([&] { ReadName(r.Element(i), out[i]); });
}

// Level files are named relative to the data folder and must stay inside it.
void ReadLevelPaths(const DataReader& r, std::vector<std::string>& out) {
    ReadNames(r, out, "level file paths");
    for (size_t i = 0; i < out.size(); ++i) {
        const std::filesystem::path path(out[i]);
        // Both tests are needed: on Windows "C:a.json" counts as relative yet has a root name. Any
        // ".." part is refused, even in "levels/../a.json", which would end up inside. A name
        // already recorded as empty passes here, as an empty path is relative and has no parts, so
        // it is not reported twice.
        bool inside = path.is_relative() && !path.has_root_name();
        for (const std::filesystem::path& part : path)
            inside = inside && part != "..";
        if (!inside)
            r.Element(i).Report("a level file path inside the data folder (relative, without \"..\")");
    }
}

// The exact count lets callers index the result up to count - 1. In checking mode a bad colour is
// recorded and its slot keeps the default.
void ReadColors(const DataReader& r, std::vector<engine::Color>& out, size_t count) {
    if (!r.node().is_array() || r.node().size() != count)
        r.Fail("an array of " + std::to_string(count) + " colours");
    ReadData(r, out);
}

void ReadEnviro(const DataReader& r, Enviro& e) {
    r.RequireObject();
    r.Optional("name", e.name);
    r.Optional("thumbnail", e.thumbnail);
    Name(r, "whiteToothPastePrefab", e.whiteToothPastePrefab);
    Name(r, "greenToothPastePrefabAndroid", e.greenToothPastePrefabAndroid);
    // Copied before the optional read, so an absent iOS key falls back to the Android name; the
    // other order would overwrite an authored one. The two pairs below work the same way.
    e.greenToothPastePrefabIOS = e.greenToothPastePrefabAndroid;
    r.Optional("greenToothPastePrefabIOS", e.greenToothPastePrefabIOS);
    r.Required("cleanTeethMaterial", e.cleanTeethMaterial);
    r.Guard([&] { ReadNames(r.Member("normalHeadsPrefab"), e.normalHeadsPrefab, "head template names"); });
    r.Guard([&] { ReadNames(r.Member("monsterHeadsPrefab"), e.monsterHeadsPrefab, "head template names"); });

    r.Guard([&] {
        DataReader sky = r.Member("skyBox");
        sky.RequireObject();
        std::vector<engine::Color> skyColors;
        ReadColors(sky.Member("skyColors"), skyColors, 3);
        for (size_t i = 0; i < 3; ++i)
            e.skyBox.skyColors[i] = skyColors[i];
        sky.WarnUnusedKeys();
    });

    Name(r, "decorPrefab", e.decorPrefab);
    r.Guard([&] { ReadColors(r.Member("feverSkyboxColors"), e.feverSkyboxColors, 3); });
    r.Required("groundColor", e.groundColor);
    r.Required("groundBorderColor", e.groundBorderColor);
    Name(r, "greenTrailfxAndroid", e.greenTrailfxAndroid);
    e.greenTrailfxIOS = e.greenTrailfxAndroid;
    r.Optional("greenTrailfxIOS", e.greenTrailfxIOS);
    Name(r, "toothpasteTrailfx", e.toothpasteTrailfx);
    Name(r, "pasteWhite", e.pasteWhite);
    Name(r, "pasteGreenAndroid", e.pasteGreenAndroid);
    e.pasteGreenIOS = e.pasteGreenAndroid;
    r.Optional("pasteGreenIOS", e.pasteGreenIOS);
    r.WarnUnusedKeys();
}

// The item's type comes from the entry that lists it. The item's own "unlockableContentType" key
// is optional and only compared with that: "Cannon" on an item listed under ToothBrush is
// reported.
void ReadContent(const DataReader& r, UnlockableContent& item, UnlockableContentType type) {
    r.RequireObject();
    item.unlockableContentType = type;
    r.Guard([&] {
        if (r.Has("unlockableContentType")) {
            DataReader typeReader = r.Member("unlockableContentType");
            if (ReadEnum(typeReader, kContentTypes, 0, 2) != type)
                typeReader.Report("the content type of the entry that lists the item");
        }
    });
    // The upper limit 5 admits the reserved values 4 and 5; 6, which is COUNT, fails.
    r.Guard([&] { item.claimType = ReadEnum(r.Member("claimType"), kClaimTypes, 0, 5); });
    Name(r, "icon", item.icon);
    Name(r, "contentToLoad", item.contentToLoad);
    r.WarnUnusedKeys();
}

// The type is read without a Guard of its own, so a fault there ends the whole entry: its items
// take their type from it. `index` must be below the size of kContentTypes, which Read checks
// beforehand.
void ReadContentInfo(const DataReader& r, UnlockableContentInfo& info, size_t index) {
    r.RequireObject();
    DataReader typeReader = r.Member("unlockableContentType");
    info.unlockableContentType = ReadEnum(typeReader, kContentTypes, 0, 2);
    // Position and type must agree because other code, such as currentToothBrush, indexes the
    // array by type.
    if (static_cast<size_t>(info.unlockableContentType) != index)
        typeReader.Report("\"" + std::string(kContentTypes[index].first) + "\" (entry " +
                          std::to_string(index) + " describes content type " + std::to_string(index) + ")");
    r.Guard([&] {
        info.unlockableContentInstantiationType =
            ReadEnum(r.Member("unlockableContentInstantiationType"), kInstantiationTypes, 0, 2);
    });
    r.Required("allowMultiEquip", info.allowMultiEquip);
    r.Required("firstBuyPrice", info.firstBuyPrice);
    // Zero is allowed. Member is looked up again only to give the report the path of the price
    // itself.
    if (info.firstBuyPrice < 0)
        r.Member("firstBuyPrice").Report("a price of at least 0");
    r.Required("classicBuyPrice", info.classicBuyPrice);
    if (info.classicBuyPrice < 0)
        r.Member("classicBuyPrice").Report("a price of at least 0");
    r.Optional("tabIcon", info.tabIcon);

    // Every player owns item 0 of each type, and items 0 and 1 of a multi-equip type.
    r.Guard([&] {
        DataReader items = r.Member("unlockableContentArray");
        // Depends on allowMultiEquip, so that key has to be read before the items.
        const size_t minimum = info.allowMultiEquip ? 2 : 1;
        if (items.ArraySize() < minimum)
            items.Report("an array of at least " + std::to_string(minimum) + " items");
        info.unlockableContentArray.resize(items.ArraySize());
        for (size_t i = 0; i < info.unlockableContentArray.size(); ++i)
            items.Guard([&] {
                ReadContent(items.Element(i), info.unlockableContentArray[i], info.unlockableContentType);
            });
    });
    r.WarnUnusedKeys();
}

void ReadMission(const DataReader& r, MissionInfo& mission) {
    r.RequireObject();
    r.Guard([&] { mission.missionType = ReadEnum(r.Member("missionType"), kMissionTypes, 0, 3); });
    r.Required("value", mission.value);
    if (mission.value < 0)
        r.Member("value").Report("a target of at least 0");
    r.Optional("rewardIsRndItem", mission.rewardIsRndItem);
    r.Required("reward", mission.reward);
    if (mission.reward < 0)
        r.Member("reward").Report("a reward of at least 0");
    r.WarnUnusedKeys();
}

} // namespace

void GameAssets::Read(const DataReader& root) {
    root.RequireObject();
    Name(root, "audioMixer", audioMixer);
    root.Guard([&] { ReadLevelPaths(root.Member("mainstreamLevels"), m_mainstreamLevels); });
    root.Guard([&] { ReadLevelPaths(root.Member("fastProgressionLevels"), m_fastProgressionLevels); });
    // Cleared because an absent or empty "newLevels" is legal and must leave no entries from an
    // earlier read. The size test below skips ReadLevelPaths for an empty array, which it would
    // refuse.
    m_newLevels.clear();
    root.Guard([&] {
        if (root.Has("newLevels") && root.Member("newLevels").ArraySize() > 0)
            ReadLevelPaths(root.Member("newLevels"), m_newLevels);
    });
    Name(root, "finishingLinePrefab", finishingLinePrefab);
    Name(root, "finishLineFX", finishLineFX);
    root.Optional("CleanerFinisherTfm", m_CleanerFinisherTfm);
    Name(root, "obstaclePrefab", obstaclePrefab);
    Name(root, "collectibleFinisher", collectibleFinisher);
    Name(root, "skinCollectible", skinCollectible);
    root.Required("feverCleanTeethMaterial", feverCleanTeethMaterial);
    root.Optional("gemPrefab", gemPrefab);

    root.Guard([&] {
        DataReader enviroList = root.Member("enviros");
        RequireNonEmpty(enviroList, "environments");
        // Starts from default environments, so keys left out of the document do not keep values
        // from an earlier read.
        enviros.assign(enviroList.ArraySize(), Enviro{});
        for (size_t i = 0; i < enviros.size(); ++i)
            enviroList.Guard([&] { ReadEnviro(enviroList.Element(i), enviros[i]); });
    });

    root.Guard([&] {
        DataReader infos = root.Member("unlockableContentInfoArray");
        // Fail rather than Report: ReadContentInfo uses the entry's index in kContentTypes, so a
        // fourth entry would read past that table.
        if (infos.ArraySize() != kContentTypes.size())
            infos.Fail("an array of " + std::to_string(kContentTypes.size()) +
                       " content types (ToothBrush, Cannon, ZombieHead)");
        unlockableContentInfoArray.assign(infos.ArraySize(), UnlockableContentInfo{});
        // Set once a multi-equip entry has been read. Flags false, false, true pass; with false,
        // true, false the third entry is reported, once for the order and once for the ZombieHead
        // rule below.
        bool multiSeen = false;
        for (size_t i = 0; i < unlockableContentInfoArray.size(); ++i) {
            UnlockableContentInfo& info = unlockableContentInfoArray[i];
            infos.Guard([&] {
                ReadContentInfo(infos.Element(i), info, i);
                if (multiSeen && !info.allowMultiEquip)
                    infos.Element(i)
                        .Member("allowMultiEquip")
                        .Report("true (single-equip types come before multi-equip ones)");
                multiSeen = multiSeen || info.allowMultiEquip;
                if (info.unlockableContentType == UnlockableContentType::ZombieHead && !info.allowMultiEquip)
                    infos.Element(i)
                        .Member("allowMultiEquip")
                        .Report("true (monster heads are worn several at a time)");
            });
        }
    });

    root.Guard(
        [&] { ReadNames(root.Member("finisherHeads"), finisherHeads, "finisher head template names"); });

    root.Guard([&] {
        DataReader days = root.Member("dailyMissions");
        RequireNonEmpty(days, "daily mission sets");
        dailyMissions.assign(days.ArraySize(), DailyMissionInfos{});
        for (size_t d = 0; d < dailyMissions.size(); ++d) {
            days.Guard([&] {
                DataReader day = days.Element(d);
                day.RequireObject();
                DataReader missions = day.Member("missions");
                // More than three are accepted. In checking mode a shorter list is recorded and
                // its missions are still read.
                if (missions.ArraySize() < 3)
                    missions.Report("an array of at least 3 missions");
                dailyMissions[d].missions.resize(missions.ArraySize());
                for (size_t m = 0; m < dailyMissions[d].missions.size(); ++m)
                    missions.Guard([&] { ReadMission(missions.Element(m), dailyMissions[d].missions[m]); });
                day.WarnUnusedKeys();
            });
        }
    });

    root.Guard([&] {
        DataReader steps = root.Member("progressionSteps");
        RequireNonEmpty(steps, "progression steps");
        progressionSteps.assign(steps.ArraySize(), ProgressionStep{});
        for (size_t i = 0; i < progressionSteps.size(); ++i) {
            steps.Guard([&] {
                DataReader step = steps.Element(i);
                step.RequireObject();
                Name(step, "gpeName", progressionSteps[i].gpeName);
                step.Optional("gpeIcon", progressionSteps[i].gpeIcon);
                step.WarnUnusedKeys();
            });
        }
    });
    // Has to stay last, or keys read after it would be listed as unknown.
    root.WarnUnusedKeys();
}

// Reads straight into this object, so after faults it holds a mix of read and default values. The
// catch takes what no Guard covers: an unreadable file, bad JSON or a root that is not an object.
void GameAssets::LoadChecking(const std::filesystem::path& file, DataProblems& problems) {
    try {
        engine::FloatJson document;
        Read(DataReader::Open(file, document, &problems));
    } catch (const DataFileError& error) {
        problems.Add(error);
    }
}

// Loads into a separate object, so on a fault this one keeps its previous content and the error is
// returned. On success the lists are replaced, and references handed out earlier by the accessors
// must no longer be used.
std::optional<DataFileError> GameAssets::LoadFromFile(const std::filesystem::path& file) {
    GameAssets loaded;
    try {
        engine::FloatJson document;
        loaded.Read(DataReader::Open(file, document));
    } catch (const DataFileError& error) {
        return error;
    }
    // The bindings are not in the file; without these two lines the move would replace them with
    // those of the fresh object.
    loaded.m_config = m_config;
    loaded.m_datas = m_datas;
    *this = std::move(loaded);
    return std::nullopt;
}

// Stores the bare pointers without taking ownership, so both objects must outlive their use here.
// Null is accepted: levels() then gives the mainstream list, and the environment and toothbrush
// fall back to entry 0.
void GameAssets::BindProgress(const GameConfig* config, const GameDatas* datas) {
    m_config = config;
    m_datas = datas;
}

const std::vector<std::string>& GameAssets::levels() const {
    return m_config && m_config->game.isFastProgression ? m_fastProgressionLevels : m_mainstreamLevels;
}

// A forced index wins only if it is in the list: with three environments 2 is used, while 3 and -1
// are ignored. The progress value is returned unchecked, so callers that index with it need a
// range test like the one in GetCurrentEnviro.
int GameAssets::currentEnviroIndex() const {
    if (forcedEnviroIndex >= 0 && static_cast<size_t>(forcedEnviroIndex) < enviros.size())
        return forcedEnviroIndex;
    return m_datas ? m_datas->currentEnviro() : 0;
}

const Enviro& GameAssets::GetCurrentEnviro() const {
    static const Enviro kNone{};
    if (enviros.empty())
        return kNone;
    int index = currentEnviroIndex();
    // A progress value the formula cannot map (a negative level count in a tampered save) falls back to
    // the first environment rather than reading outside the list.
    if (index < 0 || static_cast<size_t>(index) >= enviros.size())
        index = 0;
    return enviros[static_cast<size_t>(index)];
}

// Returns the template name of the toothbrush selected in the saved data. Item 0 stands in when no
// progress is bound, the saved list has no entry for this type, or the ID does not fit, such as 7
// among five items. With no items it returns a static empty string, so the reference stays valid.
const std::string& GameAssets::currentToothBrush() const {
    static const std::string kNone;
    const auto type = static_cast<size_t>(UnlockableContentType::ToothBrush);
    if (unlockableContentInfoArray.size() <= type ||
        unlockableContentInfoArray[type].unlockableContentArray.empty())
        return kNone;
    const auto& items = unlockableContentInfoArray[type].unlockableContentArray;
    int32_t id = 0;
    if (m_datas && m_datas->savedDatas().unlockableContentDataList.size() > type)
        id = m_datas->savedDatas().unlockableContentDataList[type].currentUnlockableContentID;
    if (id < 0 || static_cast<size_t>(id) >= items.size())
        id = 0;
    return items[static_cast<size_t>(id)].contentToLoad;
}

int GameAssets::UnlockableMultiContentInfoCount() const {
    int count = 0;
    for (const UnlockableContentInfo& info : unlockableContentInfoArray)
        count += info.allowMultiEquip ? 1 : 0;
    return count;
}

// In a catalog accepted by LoadFromFile the single-equip types come first, so this is also the
// index of the first multi-equip type: flags false, false, true give 3 - 1 = 2.
int GameAssets::SimpleUnlockableContentInfoCount() const {
    return static_cast<int>(unlockableContentInfoArray.size()) - UnlockableMultiContentInfoCount();
}

} // namespace game
