/*
 * Assembles a playable level under a root object from its definition. Build adds the level
 * component first, then creates the ground, borders, props, toothbrush, finisher and run camera,
 * storing in that component the pointers it needs. Ground and prop lengths both derive from the
 * step count, while the pattern and props follow the decor theme. The track runs toward negative
 * z. Ground meshes sit in a static cache, so levels with the same theme and rounded length share
 * one.
 */
#include "game/content/LevelBuilder.h"

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/content/ContentMaterials.h"
#include "game/content/DecorBuilder.h"
#include "game/content/FinisherBuilder.h"
#include "game/content/MeshCombiner.h"
#include "game/content/ModelKit.h"
#include "game/content/TrackPieceBuilder.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GeneratedLevel.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/ToothBrush.h"

#include <cmath>
#include <map>

namespace game {

namespace {

using engine::MeshFactory;
using engine::Vector3;
using Theme = DecorBuilder::Theme;

// The track's surface: a white plane whose vertex colours draw the theme's pattern; the level tints
// the whole with the environment's ground colour.
std::shared_ptr<engine::Mesh> GroundMesh(Theme theme, float width, float length) {
    // The key leaves out the width, so every call has to pass the same one; a second width would
    // get back a mesh built for the first.
    static std::map<std::pair<int, int>, std::shared_ptr<engine::Mesh>> cache;
    // Rounding up to a multiple of 12 lets levels of similar length share a mesh: 100 and 105 both
    // become 108.
    const int rounded = static_cast<int>(std::ceil(length / 12.0f)) * 12;
    const auto key = std::make_pair(static_cast<int>(theme), rounded);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    MeshCombiner ground("Ground");
    const int columns = 4;
    const float cell = width / static_cast<float>(columns);
    // The cast drops a partial last row, so the tiles can end up to one cell before the rounded
    // length.
    const int rows = static_cast<int>(static_cast<float>(rounded) / cell);
    const engine::Color light{1, 1, 1, 1};
    const engine::Color dark{0.88f, 0.9f, 0.95f, 1};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            engine::Color tint = light;
            switch (theme) {
            case Theme::Bathroom:
                tint = (r + c) % 2 == 0 ? light : dark;
                break;
            case Theme::Candy:
                tint = (r / 2) % 2 == 0 ? light : engine::Color{0.92f, 0.86f, 0.93f, 1};
                break;
            case Theme::Beach:
                // Scatters single darker tiles: rows 0 to 3 get one each, at columns 0 to 3 in
                // turn (row 1, column 1 gives 10, divisible by 5), row 4 gets none, then the
                // pattern repeats.
                tint = ((r * 7 + c * 3) % 5 == 0) ? engine::Color{0.94f, 0.92f, 0.86f, 1} : light;
                break;
            case Theme::Night:
                tint = c == 0 || c == columns - 1 ? engine::Color{0.85f, 0.85f, 0.95f, 1} : light;
                break;
            }
            // Tiles start at local z 0 and extend toward negative z, centred on x, so the object's
            // position marks the near edge of the ground.
            ground.Add(*MeshFactory::Plane({cell, cell}), 0,
                       {-width * 0.5f + cell * (static_cast<float>(c) + 0.5f), 0.0f,
                        -cell * (static_cast<float>(r) + 0.5f)},
                       {}, Vector3(1.0f), tint);
        }
    auto mesh = ground.Build();
    cache[key] = mesh;
    return mesh;
}

} // namespace

// Counts 3.5 units per step. With 20 steps that is 6 + 70 + 30 + 40 = 146, plus the length of the
// cannon row.
float LevelBuilder::GroundLength(const LevelDefinition& level) {
    return -kAnchorZ + 3.5f * static_cast<float>(level.StepCount()) + 30.0f +
           static_cast<float>(FinisherBuilder::kRowHeadCount) * FinisherBuilder::kRowSpacing + 40.0f;
}

// The ToothBrush and Finisher templates must be in the content library before this runs, as both
// are instantiated from it.
void LevelBuilder::Build(engine::GameObject& root, const LevelDefinition& definition) {
    Level* level = nullptr;
    // Generation parameters select the GeneratedLevel component. It is then handled through the
    // Level pointer, so the shared fields and scene references below are filled the same way for
    // both kinds.
    if (const std::optional<GeneratedTrack::Params>& generated = definition.generated) {
        auto* drawn = root.AddComponent<GeneratedLevel>();
        drawn->m_elementToInstantiateCount = generated->elementCount;
        drawn->m_minSpaceBetweenToothPast = generated->minHeads;
        drawn->m_maxSpaceBetweenToothPast = generated->maxHeads;
        drawn->m_minTongueOutCount = generated->minTongueOut;
        drawn->m_maxTongueOutCount = generated->maxTongueOut;
        drawn->m_luckHumanWithWhiteToothpaste = generated->luckHumanWithWhite;
        drawn->m_luckZombieWithShit = generated->luckMonsterWithGreen;
        level = drawn;
    } else {
        level = root.AddComponent<Level>();
    }
    level->m_GameSpeed = definition.m_GameSpeed;
    level->m_gpeElementsArray = definition.m_gpeElementsArray;
    engine::Transform* r = &root.transform();
    // The cameras of the run and the finishers show a band of sky over the horizon: its three colours
    // climb from the horizon line, so the band shows all three (and the fever tint) however thin it is.
    engine::RenderSettings::SetSkyFollowsHorizon(true);

    // This name stands in when the application manager is not initialized, so a level can still be
    // built without it.
    std::string decor = "DecorBathroom";
    if (ApplicationManager::isInitialized())
        decor = ApplicationManager::assets().decorPrefab();
    const Theme theme = DecorBuilder::ThemeOf(decor);

    // Ground and borders. The ground starts a little behind the brush and runs past the cannon row.
    const float width = TrackPieceBuilder::kTrackHalfWidth * 2.0f + 0.6f;
    const float length = GroundLength(definition);
    // The material is cloned because the level tints it; the tint then stays on this ground. The
    // cached mesh is shared and must not be recoloured instead.
    engine::MeshRenderer* ground =
        ModelKit::Part("Ground", r, GroundMesh(theme, width, length),
                       ContentMaterials::Toon(0xffffff, 0.15f)->Clone(), {0, 0, 12.0f});
    auto* surface = ground->gameObject().AddComponent<engine::BoxCollider>();
    surface->SetSize({width, 1.0f, length + 12.0f});
    // A box of height 1 centred at -0.5 has its top at y 0, level with the visible plane.
    surface->SetCenter({0, -0.5f, -(length + 12.0f) * 0.5f + 12.0f});
    ground->gameObject().SetLayer(GameLayers::kTrackSurface);
    level->m_groundRenderer = ground;
    // Each border is 0.6 wide and centred 0.3 beyond the ground's edge, so its inner face meets
    // that edge. For a length of 100 it is 112 long, centred at z -44, and spans z 12 to -100.
    for (int side = -1; side <= 1; side += 2) {
        engine::MeshRenderer* border = ModelKit::Part(
            side < 0 ? "BorderLeft" : "BorderRight", r,
            MeshFactory::RoundedBox({0.6f, 0.55f, length + 12.0f}, 0.22f, 3),
            ContentMaterials::Glossy(0xffffff, 0.4f)->Clone(),
            {static_cast<float>(side) * (width * 0.5f + 0.3f), 0.2f, 12.0f - (length + 12.0f) * 0.5f});
        level->m_groundBorderRenderer.push_back(border);
    }
    // Lies 0.35 below the track, so the two planes never coincide where they overlap, and reaches
    // 34 units past the borders at both ends.
    ModelKit::Part("Surroundings", r, MeshFactory::Plane({160.0f, length + 80.0f}),
                   ContentMaterials::Toon(DecorBuilder::OuterColor(theme), 0.0f),
                   {0, -0.35f, 12.0f - (length + 12.0f) * 0.5f});
    // Props line the run only: past the finish line the finisher's cameras look across the track.
    const float trackLength = -kAnchorZ + 2.8f * static_cast<float>(definition.StepCount());
    // Uses 2.8 units per step, less than the ground's 3.5: 20 steps give 62 units of props. The
    // side offset equals the outer face of the borders.
    DecorBuilder::BuildSideProps(r, theme, trackLength, width * 0.5f + 0.6f);

    level->m_firstPosToInstantiateHead = &ModelKit::Node("Anchor", r, {0, 0, kAnchorZ})->transform();
    level->m_parentHeads = &ModelKit::Node("Elements", r)->transform();

    ContentLibrary& library = ContentLibrary::Shared();
    engine::GameObject* brushObject = engine::Instantiate(library.Get("ToothBrush"), r);
    // If no brush was instantiated the level gets a null pointer, and the camera below is left
    // without follow and look-at targets.
    level->m_toothBrush = brushObject ? brushObject->GetComponent<ToothBrush>() : nullptr;
    engine::GameObject* finisherObject = engine::Instantiate(library.Get("Finisher"), r);
    level->finisher = finisherObject ? finisherObject->GetComponent<Finisher>() : nullptr;

    engine::GameObject* camera = ModelKit::Node("RunCamera", r, kRunCameraOffset);
    auto* run = camera->AddComponent<engine::VirtualCamera>();
    run->priority = kRunCameraPriority;
    run->fieldOfView = kRunCameraFieldOfView;
    if (brushObject) {
        run->SetFollow(&brushObject->transform());
        run->SetLookAt(&brushObject->transform());
    }
    run->followOffset = kRunCameraOffset;
    run->followDamping = {0.25f, 0.5f, 0.12f};
    // With the brush at the origin, the camera at (0, 8.2, 12) aims at (0, 0, -11), a downward
    // pitch of about 20 degrees.
    run->lookAtOffset = kRunCameraLookAhead;
    run->lookAtDamping = 0.15f;
}

} // namespace game
