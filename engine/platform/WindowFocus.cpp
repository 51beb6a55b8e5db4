/*
 * Folds focus and minimise events into two flags and reports only a flip of the combined
 * background state. Injected events wait in a queue and pass through the same Apply as direct
 * ones, so both act on one state.
 */
#include "engine/platform/WindowFocus.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

bool WindowFocus::Apply(WindowEvent event, Runtime& runtime) {
    OnApply.Raise(event);
    switch (event) {
    case WindowEvent::FocusLost:
        m_focused = false;
        break;
    case WindowEvent::FocusGained:
        m_focused = true;
        break;
    case WindowEvent::Minimized:
        m_minimized = true;
        break;
    case WindowEvent::Restored:
        m_minimized = false;
        break;
    }
    const bool background = !m_focused || m_minimized;
    if (background == m_background)
        return false;
    m_background = background;
    if (background)
        runtime.input().ReleaseAll();
    runtime.ApplicationPause(background);
    return true;
}

std::vector<WindowEvent> WindowFocus::TakeInjected() {
    std::vector<WindowEvent> events;
    // The swap empties the queue before anything is applied, so an event injected by a handler
    // during ApplyInjected waits for the next call.
    events.swap(m_injected);
    return events;
}

bool WindowFocus::ApplyInjected(Runtime& runtime) {
    bool changed = false;
    // Apply stands to the left of || so that it still runs for the events after the first change.
    for (WindowEvent event : TakeInjected())
        changed = Apply(event, runtime) || changed;
    return changed;
}

} // namespace engine
