// The automation protocol's interface commands, built on the event system's list of shown buttons:
//   {"cmd":"buttons"}               -> {"ok":true,"buttons":[{"name":..,"clickable":..,"text":..}]}
//   {"cmd":"click","button":"NAME"} -> presses the shown button NAME at its centre, runs a frame,
//                                      releases it, runs a frame: {"ok":true,"frame":F}; an error when
//                                      no button of that name is shown or it is not clickable.
// Frames run through the server's own "frames" command, so they go through the application's loop.
#pragma once

namespace engine {
class AutomationServer;
} // namespace engine

namespace game {

class UIAutomation {
public:
    static void RegisterButtonCommands(engine::AutomationServer& server);
};

} // namespace game
