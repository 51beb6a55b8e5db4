// Base of the one-per-scene managers (GameManager, ToothBrush): the first instance to wake takes the
// static `instance` slot; a later one destroys its whole object while the slot is taken. The object is
// not kept across scene loads. A subclass that adds its own Awake calls Singleton<T>::Awake() first and
// stops when IsDuplicate() is true.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

namespace game {

template <typename T>
class Singleton : public engine::Behaviour {
public:
    static inline T* instance = nullptr;

    void Awake() override {
        if (instance) {
            m_isDuplicate = true;
            engine::Runtime::Current().Destroy(&gameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance == static_cast<T*>(this))
            instance = nullptr;
    }

protected:
    bool IsDuplicate() const { return m_isDuplicate; }

private:
    bool m_isDuplicate = false;
};

} // namespace game
