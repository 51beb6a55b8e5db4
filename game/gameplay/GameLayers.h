// Physics layers and tags shared by the run's templates and the code that tests them.
#pragma once

#include "engine/physics/LayerMask.h"

#include <cstdint>

namespace game {

struct GameLayers {
    static constexpr int kDefault = 0;
    // Surfaces the toothbrush's downward probe follows: the ground and the heads' brushing volumes.
    static constexpr int kTrackSurface = 8;
    // The finisher's teeth, the only thing its rays hit.
    static constexpr int kTeeth = 9;
    // The toothbrush's own trigger (kept out of its probe).
    static constexpr int kToothBrush = 10;
    // Pickups, obstacles and collectibles (trigger volumes).
    static constexpr int kTriggers = 11;
    // The interface's 3D item preview: drawn by its own camera only.
    static constexpr int kItemPreview = 12;

    static constexpr uint32_t kToothBrushProbeMask = engine::LayerMask::FromLayer(kTrackSurface);
    static constexpr uint32_t kToothMask = engine::LayerMask::FromLayer(kTeeth);

    // Tags the toothbrush's trigger tests.
    static constexpr const char* kObstacleTag = "Obstacle";
    static constexpr const char* kSkinCollectibleTag = "SkinCollectible";
    static constexpr const char* kCollectibleFinisherTag = "CollectibleFinisher";

    // Names the layers in the engine's table (for tools and messages) and, with a runtime, keeps the
    // trigger layer from reacting to anything but the toothbrush.
    static void NameLayers();
};

} // namespace game
