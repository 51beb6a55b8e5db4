// The one-instance rule of the game's managers (GameManager, ToothBrush, InputManager, FXManager,
// ApplicationManager, ClickSoundPlayer, AutoPlayer): the first instance to wake takes the static
// `instance` slot; a later one that wakes while the slot is taken marks itself a duplicate (IsDuplicate)
// and destroys its whole object (at the end of the frame, as every destruction). Destroying the instance
// that holds the slot empties it; a duplicate never touches it.
//
// Scope (the second template argument): a Scene singleton goes with the scene it was built in; an
// Application singleton keeps its object across scene loads from its Awake on.
//
// A subclass that adds its own Awake calls Singleton::Awake() first and stops when IsDuplicate() is true;
// one that adds its own OnDestroy calls Singleton::OnDestroy() at its end, or empties the slot itself. A
// class whose callers know the slot by another name declares a reference to it under that name
// (`static inline InputManager*& singleton = instance;`) or an accessor function.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

namespace game {

enum class SingletonScope { Scene, Application };

template <typename T, SingletonScope Scope = SingletonScope::Scene>
class Singleton : public engine::Behaviour {
public:
    static inline T* instance = nullptr;

    void Awake() override {
        if (instance && instance != static_cast<T*>(this)) {
            m_isDuplicate = true;
            engine::Runtime::Current().Destroy(&gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        if constexpr (Scope == SingletonScope::Application)
            engine::Runtime::Current().DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override {
        if (!m_isDuplicate && instance == static_cast<T*>(this))
            instance = nullptr;
    }

protected:
    bool IsDuplicate() const { return m_isDuplicate; }

private:
    bool m_isDuplicate = false;
};

} // namespace game
