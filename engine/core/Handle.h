// A checked weak reference to a game object or component. It reads as null once the object has been
// destroyed (at the end of the frame in which Destroy was called), so references across frames never
// dangle.
#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace engine {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : m_object(object) {
        if (object)
            m_token = static_cast<Object*>(object)->LifetimeToken();
    }

    T* Get() const {
        if (!m_object)
            return nullptr;
        auto token = m_token.lock();
        return token && *token ? m_object : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        m_object = nullptr;
        m_token.reset();
    }
    // True when the handle was set to an object (alive or not).
    bool WasSet() const { return m_object != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    T* m_object = nullptr;
    std::weak_ptr<Object*> m_token;
};

} // namespace engine
