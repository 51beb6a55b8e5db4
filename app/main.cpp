#include "app/Application.h"
#include "app/EconomyReportRun.h"
#include "app/GameEntry.h"
#include "engine/automation/RenderState.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"

#include <memory>

// In sanitizer builds: the Mesa GL driver keeps a few blocks for the life of the process, which the leak
// checker would report at every exit of a windowed run.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    // The game's data and services outlive the application's run (its last saves happen at teardown).
    auto entry = std::make_shared<app::GameEntry>();
    return app::Application::Main(argc, argv, [entry](app::Application& application) {
        // --showcase keeps the engine showcase as scene 0 for engine demos.
        if (application.options().showcase)
            return;
        application.SetContentLoader(
            [entry](const app::LaunchOptions& options) { entry->LoadContent(options); });
        application.SetSceneRegistrar([entry](engine::Runtime& runtime, const app::LaunchOptions& options) {
            entry->RegisterScenes(runtime, options);
        });
        application.SetAutomationSetup([entry, &application](engine::AutomationServer& server,
                                                             engine::Runtime& runtime,
                                                             const app::LaunchOptions& options) {
            entry->SetupAutomation(server, runtime, options);
            // The 3D renderer's figures of the last frame (null headless: nothing is drawn).
            engine::RenderState::Register(server, [&application]() -> const engine::RenderStats* {
                auto* window = dynamic_cast<engine::SdlPlatform*>(&application.platform());
                return window ? &window->renderer().stats() : nullptr;
            });
        });
        application.SetAutoplay([entry](app::Application& running, int levels) {
            if (!running.options().reportOut.empty())
                return app::EconomyReportRun::Run(running, *entry, levels);
            return entry->Autoplay(running, levels);
        });
    });
}
