/*
 * Publishes the renderer's frame figures by registering a provider that asks the source afresh at
 * each snapshot and hands the result to ToJson.
 */
#include "engine/automation/RenderState.h"

#include "engine/render/Renderer.h"

#include <utility>

namespace engine {

void RenderState::Register(AutomationServer& server, Source source) {
    server.RegisterStateField("render", [source = std::move(source)]() -> AutomationServer::Json {
        // Calling an empty std::function would throw, so an empty source is treated like one that
        // returned null.
        const RenderStats* stats = source ? source() : nullptr;
        if (!stats)
            return nullptr;
        return ToJson(*stats);
    });
}

AutomationServer::Json RenderState::ToJson(const RenderStats& stats) {
    return {{"drawCalls", stats.drawCalls}, {"triangles", stats.triangles},    {"batches", stats.batches},
            {"instances", stats.instances}, {"culled", stats.culled},          {"cameras", stats.cameras},
            {"particles", stats.particles}, {"blobShadows", stats.blobShadows}};
}

} // namespace engine
