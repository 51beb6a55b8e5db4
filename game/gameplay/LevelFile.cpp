#include "game/gameplay/LevelFile.h"

#include "game/core/DataReader.h"

#include <cmath>
#include <string_view>

namespace game {

namespace {

GpeType ReadGpeType(const DataReader& r) {
    static constexpr GpeType kAll[] = {
        GpeType::MonsterHead, GpeType::NormalHead,         GpeType::WhiteToothpaste, GpeType::GreenToothPaste,
        GpeType::Obstacle,    GpeType::CollectiblFinisher, GpeType::FinisherTooth,   GpeType::SkinCollectible,
    };
    std::string expected = "one of";
    for (size_t i = 0; i < std::size(kAll); ++i)
        expected += std::string(i == 0 ? " \"" : ", \"") + GpeTypeName(kAll[i]) + "\"";
    expected += " (or its number 0..7)";
    if (r.node().is_string()) {
        if (std::optional<GpeType> type = GpeTypeFromName(r.node().get_ref<const std::string&>()))
            return *type;
        r.Fail(expected);
    }
    if (r.node().is_number_integer()) {
        const bool negative = !r.node().is_number_unsigned() && r.node().get<int64_t>() < 0;
        if (!negative && r.node().get<uint64_t>() < std::size(kAll))
            return kAll[r.node().get<uint64_t>()];
    }
    r.Fail(expected);
}

LevelGpe ReadStep(const DataReader& r) {
    r.RequireObject();
    LevelGpe step;
    step.gpeType = ReadGpeType(r.Member("gpeType"));
    r.Optional("isTongueOut", step.isTongueOut);
    r.Optional("lowObstacleEnabled", step.lowObstacleEnabled);
    r.Optional("mediumObstacleEnabled", step.mediumObstacleEnabled);
    r.Optional("highObstacleEnabled", step.highObstacleEnabled);
    r.Optional("collectibleLinkToGpe", step.collectibleLinkToGpe);
    r.Optional("CollectibleHigh", step.CollectibleHigh);
    r.WarnUnusedKeys();
    return step;
}

} // namespace

LevelDefinition LevelFile::Read(const DataReader& root, std::string name) {
    root.RequireObject();
    LevelDefinition level;
    level.name = std::move(name);
    root.Optional("gameSpeed", level.m_GameSpeed);
    if (level.m_GameSpeed < 0.0f || level.m_GameSpeed > kMaxGameSpeed)
        root.Member("gameSpeed")
            .Fail("a speed from 0 (drawn at random) to " + std::to_string(static_cast<int>(kMaxGameSpeed)));
    DataReader steps = root.Member("steps");
    const size_t count = steps.ArraySize();
    // Each step builds a few objects and a stretch of track: far longer lists are not a level.
    if (count > kMaxSteps)
        steps.Fail("an array of at most " + std::to_string(kMaxSteps) + " steps");
    level.m_gpeElementsArray.reserve(count);
    for (size_t i = 0; i < count; ++i)
        level.m_gpeElementsArray.push_back(ReadStep(steps.Element(i)));
    root.WarnUnusedKeys();
    return level;
}

std::optional<DataFileError> LevelFile::Load(const std::filesystem::path& file, LevelDefinition& out) {
    try {
        engine::FloatJson document;
        out = Read(DataReader::Open(file, document), file.stem().string());
    } catch (const DataFileError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace game
