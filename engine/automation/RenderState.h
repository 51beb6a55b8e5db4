// The protocol's `render` state field: the figures of the last frame the 3D renderer drew,
//   {"drawCalls":..,"triangles":..,"batches":..,"instances":..,"culled":..,"cameras":..,"particles":..,
//    "blobShadows":..}
// read from `source` at every `state`; null when the source has no renderer (a headless run draws
// nothing). The interface drawn on top of the 3D scene is not counted.
#pragma once

#include "engine/automation/AutomationServer.h"

#include <functional>

namespace engine {

struct RenderStats;

class RenderState {
public:
    // The renderer's figures, or nullptr when nothing renders.
    using Source = std::function<const RenderStats*()>;

    static void Register(AutomationServer& server, Source source);
    static AutomationServer::Json ToJson(const RenderStats& stats);
};

} // namespace engine
