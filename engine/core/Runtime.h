// The runtime: owns every game object, the scenes, time and the engine systems, and runs the frame.
//
// One frame (Frame):
//   1. input: queued platform events become this frame's touches, keys and axes
//   2. 0..n fixed steps, each: pending Start calls, FixedUpdate, sequences waiting for the fixed step,
//      physics (trigger detection -> OnTriggerEnter)
//   3. Start for behaviours enabled since the last frame
//   4. Update
//   5. sequences waiting for the next frame, for seconds or for a condition
//   6. tweens
//   7. LateUpdate
//   8. render hooks (3D cameras, then UI)
//   9. sequences waiting for the end of the frame
//  10. deferred destruction, then a pending scene load
//
// Game time stands still while the application is paused (ApplicationPause(true): the window went to the
// background, or the automation protocol's pause) and while a hold is set (SetGameTimeHeld: the game
// waits for the player before it goes on). Such a frame has deltaTime 0: no fixed steps, no physics,
// scaled sequence waits, scaled tweens and timed destruction stand; updates, frame waits, unscaled
// tweens and real-time waits go on. SetPauseStopsGameTime(false) keeps game time running through an
// application pause (the callbacks are still broadcast).
//
// Fixed step = 1 / target frame rate. There is one current runtime at a time (Runtime::Current()); tests
// create their own.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Behaviour;
class SequenceScheduler;
class TweenManager;
class PhysicsWorld;
class Input;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // Runs one frame of `unscaledDeltaTime` seconds of real (or simulated) time.
    void Frame(float unscaledDeltaTime);
    void SetTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const { return m_targetFrameRate; }

    // Render hooks run in order in the render phase.
    void AddRenderHook(std::function<void()> hook) { m_renderHooks.push_back(std::move(hook)); }
    void ClearRenderHooks() { m_renderHooks.clear(); }

    // Deferred destruction: at the end of this frame (or after `delaySeconds` of game time).
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    // Destroys everything now (teardown and tests).
    void DestroyAllImmediate();

    // Records the application's pause state, then broadcasts OnApplicationPause to every awoken
    // component (on every call, even one that repeats the state).
    void ApplicationPause(bool paused);
    bool applicationPaused() const { return m_applicationPaused; }
    // Whether an application pause stops game time (default true).
    void SetPauseStopsGameTime(bool stops) { m_pauseStopsGameTime = stops; }
    bool pauseStopsGameTime() const { return m_pauseStopsGameTime; }
    // A hold of game time that outlasts the application pause (cleared by the holder).
    void SetGameTimeHeld(bool held) { m_gameTimeHeld = held; }
    bool gameTimeHeld() const { return m_gameTimeHeld; }
    // Game time stands still in the coming frames: paused (and pausing stops it) or held.
    bool gameTimeStopped() const { return (m_applicationPaused && m_pauseStopsGameTime) || m_gameTimeHeld; }
    // Broadcasts to every awoken component.
    void ApplicationQuit();
    bool quitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    TimeState& time() { return m_time; }
    SceneManager& sceneManager() { return m_sceneManager; }
    SequenceScheduler& sequences() { return *m_sequences; }
    TweenManager& tweens() { return *m_tweens; }
    PhysicsWorld& physics() { return *m_physics; }
    Input& input() { return *m_input; }
    Random& random() { return Random::Shared(); }

    size_t objectCount() const { return m_objects.size(); }
    template <typename F>
    void ForEachObject(F&& visit) {
        for (size_t i = 0; i < m_objects.size(); ++i)
            visit(*m_objects[i]);
    }

    // While a construction scope is open, new objects wait to wake until the outermost scope closes;
    // then each wakes (Awake, OnEnable per component) in creation order. Template recipes and scene
    // builders run inside one, so their authored fields are set before Awake.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };
    bool IsConstructing() const { return m_constructionDepth > 0; }

    // --- internals used by GameObject and Behaviour ---
    GameObject* AdoptObject(std::unique_ptr<GameObject> object);
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void SetUpdatePaused(Behaviour* behaviour, bool paused);
    void ProcessDestroyQueue();

private:
    void RunFixedStep();
    struct CallbackSlot;
    template <void (Behaviour::*Callback)()>
    void RunCallbacks(std::vector<CallbackSlot>& list);
    void RefreshCallbackSlots(Behaviour* behaviour);
    void FlushStarts();
    void CompactBehaviours();
    void DeleteObject(GameObject* object);
    void EndConstruction();

    TimeState m_time;
    FrameClock m_frameClock;
    int m_targetFrameRate = 60;
    SceneManager m_sceneManager;
    std::unique_ptr<SequenceScheduler> m_sequences;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<Input> m_input;
    std::vector<std::function<void()>> m_renderHooks;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_constructed;
    int m_constructionDepth = 0;

    // Per callback (list i for the bit 1 << i of Behaviour::Callback): the live behaviours that override it,
    // in the order they became live; slots of behaviours that went dormant are nulled and compacted at the
    // end of the frame, so the lists can change while they are walked.
    // `runs` (started and not paused) is kept in the slot so the walk touches only the behaviours it calls.
    struct CallbackSlot {
        Behaviour* behaviour = nullptr;
        bool runs = false;
    };
    static constexpr size_t kFixedList = 0, kUpdateList = 1, kLateList = 2, kListCount = 3;
    std::array<std::vector<CallbackSlot>, kListCount> m_callbackLists;
    std::vector<Behaviour*> m_pendingStart;
    bool m_behavioursDirty = false;

    struct TimedDestroy {
        Handle<GameObject> object;
        double at;
    };
    std::vector<GameObject*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    std::vector<TimedDestroy> m_timedDestroys;
    bool m_quitRequested = false;
    bool m_applicationPaused = false;
    bool m_pauseStopsGameTime = true;
    bool m_gameTimeHeld = false;
    Runtime* m_previous = nullptr;
};

} // namespace engine
