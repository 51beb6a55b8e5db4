/*
 * Level files become LevelDefinition values here, with their counts and ranges checked on the way.
 * Load and LoadChecking both open the document and pass it to Read; they differ in whether the
 * reader is given a collector for faults. Read takes the track either from ReadGenerated, followed
 * by a seeded sample, or from one ReadStep per element of the step array. A DataFileError that
 * escapes Read is caught by the two loaders, so it does not leave them, while a direct caller of
 * Read has to handle it.
 */
#include "game/gameplay/LevelFile.h"

#include "engine/core/Random.h"
#include "game/core/DataReader.h"

#include <cmath>
#include <string_view>

namespace game {

namespace {

// Accepts a name or a number. The number is an index into kAll, so the order of that array is part
// of the file format: 0 is MonsterHead and 4 is Obstacle, and reordering it would change the
// meaning of files that use numbers.
GpeType ReadGpeType(const DataReader& r) {
    static constexpr GpeType kAll[] = {
        GpeType::MonsterHead, GpeType::NormalHead,         GpeType::WhiteToothpaste, GpeType::GreenToothPaste,
        GpeType::Obstacle,    GpeType::CollectiblFinisher, GpeType::FinisherTooth,   GpeType::SkinCollectible,
    };
    if (r.node().is_string()) {
        if (std::optional<GpeType> type = GpeTypeFromName(r.node().get_ref<const std::string&>()))
            return *type;
    } else if (r.node().is_number_integer()) {
        // The JSON library keeps signed and unsigned integers apart. The sign is looked at only
        // for the signed kind, since a very large unsigned value read as int64_t could come out
        // negative.
        const bool negative = !r.node().is_number_unsigned() && r.node().get<int64_t>() < 0;
        if (!negative && r.node().get<uint64_t>() < std::size(kAll))
            return kAll[r.node().get<uint64_t>()];
    }
    // The list of names is spelled out only for the error.
    std::string expected = "one of";
    for (size_t i = 0; i < std::size(kAll); ++i)
        expected += std::string(i == 0 ? " \"" : ", \"") + GpeTypeName(kAll[i]) + "\"";
    expected += " (or its number 0..7)";
    // Fail must not return: unknown names, numbers outside the array and other JSON types all end
    // here, with no value left to give back.
    r.Fail(expected);
}

LevelGpe ReadStep(const DataReader& r) {
    r.RequireObject();
    LevelGpe step;
    // The type is read under its own guard. Where the guard absorbs the error, the step keeps
    // NormalHead and its remaining fields are still checked.
    r.Guard([&] { step.gpeType = ReadGpeType(r.Member("gpeType")); });
    r.Optional("isTongueOut", step.isTongueOut);
    r.Optional("lowObstacleEnabled", step.lowObstacleEnabled);
    r.Optional("mediumObstacleEnabled", step.mediumObstacleEnabled);
    r.Optional("highObstacleEnabled", step.highObstacleEnabled);
    r.Optional("collectibleLinkToGpe", step.collectibleLinkToGpe);
    r.Optional("CollectibleHigh", step.CollectibleHigh);
    // Comes after all the reads, when each known key has been asked for.
    r.WarnUnusedKeys();
    return step;
}

// FNV-1a of the level's name: a seed that does not change between platforms or runs.
uint64_t SampleSeed(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        // The cast keeps the seed the same where char is signed: without it a byte such as 0xE9
        // would be sign-extended and flip the upper bits of the hash too.
        hash ^= static_cast<unsigned char>(c);
        // Unsigned overflow is intended here and wraps modulo 2^64.
        hash *= 1099511628211ull;
    }
    return hash;
}

GeneratedTrack::Params ReadGenerated(const DataReader& r) {
    r.RequireObject();
    GeneratedTrack::Params p;
    r.Optional("elementToInstantiateCount", p.elementCount);
    r.Optional("minSpaceBetweenToothPast", p.minHeads);
    r.Optional("maxSpaceBetweenToothPast", p.maxHeads);
    r.Optional("minTongueOutCount", p.minTongueOut);
    r.Optional("maxTongueOutCount", p.maxTongueOut);
    r.Optional("luckHumanWithWhiteToothpaste", p.luckHumanWithWhite);
    r.Optional("luckZombieWithShit", p.luckMonsterWithGreen);
    // Both ends are allowed: 0 and kMaxSteps pass. The sign is tested before the cast, because -1
    // as size_t would be a huge number.
    if (p.elementCount < 0 || static_cast<size_t>(p.elementCount) > LevelFile::kMaxSteps)
        r.Member("elementToInstantiateCount")
            .Report("a count from 0 to " + std::to_string(LevelFile::kMaxSteps));
    // The test runs on the merged values, so a file that sets only the minimum is compared with
    // the default maximum. With 5 and 4 the range is reported; with 5 and 5 it passes.
    if (p.minHeads < 0 || p.maxHeads < p.minHeads)
        r.Member("maxSpaceBetweenToothPast").Report("a head range with 0 <= min <= max");
    if (p.minTongueOut < 0 || p.maxTongueOut < p.minTongueOut)
        r.Member("maxTongueOutCount").Report("a tongue range with 0 <= min <= max");
    r.WarnUnusedKeys();
    return p;
}

} // namespace

LevelDefinition LevelFile::Read(const DataReader& root, std::string name) {
    root.RequireObject();
    LevelDefinition level;
    level.name = std::move(name);
    root.Optional("gameSpeed", level.m_GameSpeed);
    // Checked even when the key is absent, in which case the default of 0 passes.
    if (level.m_GameSpeed < 0.0f || level.m_GameSpeed > kMaxGameSpeed)
        root.Member("gameSpeed")
            .Report("a speed from 0 (drawn at random) to " + std::to_string(static_cast<int>(kMaxGameSpeed)));
    // The guard encloses the whole track, so when it absorbs an error the check for unused keys
    // below still runs.
    root.Guard([&] {
        // "generated" wins when both keys are present: the steps are then not read.
        if (root.Has("generated")) {
            GeneratedTrack::Params params = ReadGenerated(root.Member("generated"));
            // Checking goes on past a bad count; the sample is drawn only from counts a level can hold.
            if (params.elementCount < 0 || static_cast<size_t>(params.elementCount) > kMaxSteps ||
                params.minHeads < 0 || params.maxHeads < params.minHeads || params.minTongueOut < 0 ||
                params.maxTongueOut < params.minTongueOut)
                return;
            // Set only after the counts pass. On the early return above it stays empty along with
            // the steps, and StepCount gives 0.
            level.generated = params;
            // A sample of the track, the same for every read of the file: what tools and previews show.
            // The level draws its own track when it is built.
            engine::Random sample(SampleSeed(level.name));
            level.m_gpeElementsArray = GeneratedTrack::Build(*level.generated, {}, sample).steps;
        } else {
            DataReader steps = root.Member("steps");
            // The size is checked before the reserve and the loop, so an oversized list costs no
            // memory for steps.
            const size_t count = steps.ArraySize();
            // Each step builds a few objects and a stretch of track: far longer lists are not a level.
            if (count > kMaxSteps) {
                steps.Report("an array of at most " + std::to_string(kMaxSteps) + " steps");
                return;
            }
            level.m_gpeElementsArray.reserve(count);
            // A guard per element lets the later steps be read after a bad one. A step whose
            // reading throws out of ReadStep is not appended, so the array can end up shorter than
            // count.
            for (size_t i = 0; i < count; ++i)
                steps.Guard([&] { level.m_gpeElementsArray.push_back(ReadStep(steps.Element(i))); });
        }
    });
    root.WarnUnusedKeys();
    return level;
}

void LevelFile::LoadChecking(const std::filesystem::path& file, LevelDefinition& out,
                             DataProblems& problems) {
    try {
        engine::FloatJson document;
        // With a collector, faults that were only reported do not stop this assignment, so the
        // result can be a partly filled level. An error that reaches the catch leaves the old
        // value in place.
        out = Read(DataReader::Open(file, document, &problems), file.stem().string());
    } catch (const DataFileError& error) {
        problems.Add(error);
    }
}

std::optional<DataFileError> LevelFile::Load(const std::filesystem::path& file, LevelDefinition& out) {
    try {
        engine::FloatJson document;
        // The assignment happens only once Read has returned, which is what keeps the caller's
        // level intact when something throws.
        out = Read(DataReader::Open(file, document), file.stem().string());
    } catch (const DataFileError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace game
