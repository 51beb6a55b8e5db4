/*
 * Adds two commands to an automation server: one lists the buttons on show, the other plays a
 * press and release on one of them. Both take a fresh list from the event system on each call. The
 * click goes through pointer input and the server's frame command, not straight to the button's
 * handler.
 */
#include "game/UI/UIAutomation.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <string>

namespace game {

using Json = engine::AutomationServer::Json;

void UIAutomation::RegisterButtonCommands(engine::AutomationServer& server) {
    server.RegisterCommand("buttons", [](engine::AutomationRequest& request) -> Json {
        Json buttons = Json::array();
        for (const auto& shown : engine::EventSystem::FindShownButtons())
            buttons.push_back({{"name", shown.name}, {"clickable", shown.clickable}, {"text", shown.text}});
        return request.Ok({{"buttons", buttons}});
    });

    server.RegisterCommand("click", [&server](engine::AutomationRequest& request) -> Json {
        std::optional<std::string> name = request.String("button");
        if (!name)
            return request.Fail();
        const engine::EventSystem::ShownButton* target = nullptr;
        std::vector<engine::EventSystem::ShownButton> shown = engine::EventSystem::FindShownButtons();
        // There is no early exit, so when shown buttons share a name the last in the list is
        // picked. The pointer leads into shown, which must stay unchanged while target is in use.
        for (const auto& button : shown)
            if (button.name == *name)
                target = &button;
        if (!target)
            return request.Fail("no button named \"" + *name + "\" is shown");
        if (!target->clickable)
            return request.Fail("the button \"" + *name + "\" is not clickable");

        engine::Input& input = engine::Runtime::Current().input();
        // Copied once, so press and release hit the same point even if the button moves in
        // between.
        const engine::Vector2 centre = target->screenCenter;
        const Json oneFrame = {{"cmd", "frames"}, {"n", 1}};
        input.FeedPointer(engine::PointerEventType::Down, 0, centre);
        // This frame lets the loop see the press before the release arrives.
        server.Handle(oneFrame);
        input.FeedPointer(engine::PointerEventType::Up, 0, centre);
        Json answer = server.Handle(oneFrame);
        return request.Ok({{"frame", answer.value("frame", Json())}});
    });
}

} // namespace game
