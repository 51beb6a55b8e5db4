// Whether the window is in the background, from the focus and minimise events a platform receives (from
// the OS, or queued by a test through Platform::InjectWindowEvent). Both platforms keep one.
//
// The window is in the background while it has lost the focus or is minimised; it comes back when it is
// focused and not minimised. Entering the background releases every held key and finger
// (Input::ReleaseAll) and calls runtime.ApplicationPause(true); coming back calls
// ApplicationPause(false). An event that leaves the state as it was tells the runtime nothing, so a
// minimise that follows a focus loss pauses once. OnApply is raised for every event, before it is
// applied (a recorded run keeps them in order with the input).
#pragma once

#include "engine/core/Event.h"
#include "engine/platform/Platform.h"

#include <vector>

namespace engine {

class Runtime;

class WindowFocus {
public:
    static inline Event<WindowEvent> OnApply;

    // Applies one event now; true when the window entered or left the background.
    bool Apply(WindowEvent event, Runtime& runtime);
    // Queues an event for ApplyInjected.
    void Inject(WindowEvent event) { m_injected.push_back(event); }
    bool HasInjected() const { return !m_injected.empty(); }
    // The queued events, in order; the queue is left empty.
    std::vector<WindowEvent> TakeInjected();
    // Applies the queued events in order; true when any of them entered or left the background.
    bool ApplyInjected(Runtime& runtime);
    bool inBackground() const { return m_background; }

private:
    bool m_focused = true;
    bool m_minimized = false;
    bool m_background = false;
    std::vector<WindowEvent> m_injected;
};

} // namespace engine
