/*
 * Adds the `buttons` and `click` commands, replacing the server's placeholders of the same names.
 * Both ask EventSystem for the shown buttons afresh on each call; `click` then feeds the pointer
 * events and advances the frames itself. Its handler keeps references to the server and the
 * runtime, so both must outlive the registration.
 */
#include "engine/automation/UiCommands.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>

namespace engine {

void UiCommands::Register(AutomationServer& server, Runtime& runtime) {
    server.RegisterCommand("buttons", [](AutomationRequest&) {
        AutomationServer::Json list = AutomationServer::Json::array();
        for (const EventSystem::ShownButton& shown : EventSystem::FindShownButtons())
            list.push_back({{"name", shown.name}, {"clickable", shown.clickable}, {"text", shown.text}});
        return AutomationRequest::Ok({{"buttons", list}});
    });

    server.RegisterCommand("click", [&server, &runtime](AutomationRequest& request) {
        std::optional<std::string> name = request.String("button");
        if (!name)
            return request.Fail();
        const EventSystem::ShownButton* target = nullptr;
        // `target` points into this vector, which must therefore live until the last use of it.
        // When several buttons share the name, the last one in the list wins.
        std::vector<EventSystem::ShownButton> shown = EventSystem::FindShownButtons();
        for (const EventSystem::ShownButton& candidate : shown)
            if (candidate.name == *name)
                target = &candidate;
        if (!target)
            return request.Fail(fmt::format("no button '{}' is shown", *name));
        if (!target->clickable)
            return request.Fail(fmt::format("button '{}' is not clickable", *name));

        // The position is fixed before the first frame, so the release lands where the press did
        // even if the button has moved.
        Vector2 center = target->screenCenter;
        runtime.input().FeedPointer(PointerEventType::Down, 0, center);
        server.AdvanceFrame();
        runtime.input().FeedPointer(PointerEventType::Up, 0, center);
        server.AdvanceFrame();
        return AutomationRequest::Ok({{"frame", runtime.time().frameCount}});
    });
}

} // namespace engine
