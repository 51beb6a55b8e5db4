// What the automation server needs from the application that runs it: running a frame of the loop,
// quitting the way the application does, and capturing the screen. The application implements it; tests
// implement it over a bare Runtime.
#pragma once

#include <string>

namespace engine {

class AutomationHost {
public:
    virtual ~AutomationHost() = default;

    // Runs one frame of the application loop (events, frame, present, clock). False when the
    // application has to stop (window closed, quit requested); the frame may not have run then.
    virtual bool RunFrame() = 0;
    // Quits as the application would: quit callbacks, saves. The server calls it once, last.
    virtual void Quit() = 0;
    // Writes the current frame as PNG; false with a message when the platform cannot.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

} // namespace engine
