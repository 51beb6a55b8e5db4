// The events a component listens to, as a table for the tests that take the component down: each row
// names an event, counts its handlers and raises it with values the component's handler acts on.
#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ListenedEvent {
    std::string name;
    std::function<size_t()> count;
    std::function<void()> raise;
};

// A row for `event`, raised with `values`.
template <typename... Args, typename... Values>
ListenedEvent Listened(std::string name, engine::Event<Args...>& event, Values... values) {
    return {std::move(name), [&event] { return event.Count(); },
            [&event, values...] { event.Raise(values...); }};
}

// The handler count of every row, in the table's order.
inline std::vector<size_t> HandlerCounts(const std::vector<ListenedEvent>& events) {
    std::vector<size_t> counts;
    for (const ListenedEvent& event : events)
        counts.push_back(event.count());
    return counts;
}

// The rows that have no more handlers now than in `before`.
inline std::vector<std::string> NoNewHandlerSince(const std::vector<ListenedEvent>& events,
                                                  const std::vector<size_t>& before) {
    std::vector<std::string> names;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].count() <= before[i])
            names.push_back(events[i].name);
    return names;
}

// The rows whose handler count is not the one in `before`.
inline std::vector<std::string> HandlersChangedSince(const std::vector<ListenedEvent>& events,
                                                     const std::vector<size_t>& before) {
    std::vector<std::string> names;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].count() != before[i])
            names.push_back(events[i].name);
    return names;
}

inline void RaiseAll(const std::vector<ListenedEvent>& events) {
    for (const ListenedEvent& event : events)
        event.raise();
}

} // namespace testing_support
