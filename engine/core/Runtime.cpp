/*
 * Drives frames over lists that callbacks may change while they are being walked. Frame() advances
 * the clocks, runs the fixed steps and then the per-frame phases, and leaves structural cleanup to
 * its end. Behaviours go from RegisterBehaviour() through the start queue, and hold their own slot
 * indexes into the callback lists; unregistering nulls a slot and CompactBehaviours() closes the
 * gap later. Destroy() likewise only queues, and ProcessDestroyQueue() runs destroy callbacks
 * before it deletes. The current runtime is a global that the constructor sets and the destructor
 * restores, so runtimes must be destroyed in reverse order of creation.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : m_previous(g_current) {
    // Set before the systems are built, so code run by their constructors already finds this
    // runtime.
    g_current = this;
    m_sequences = std::make_unique<SequenceScheduler>();
    m_tweens = std::make_unique<TweenManager>();
    m_physics = std::make_unique<PhysicsWorld>();
    m_input = std::make_unique<Input>();
    for (auto& list : m_callbackLists)
        list.reserve(1024);
    m_pendingStart.reserve(256);
    SetTargetFrameRate(60);
}

Runtime::~Runtime() {
    // Objects go first, while every system still exists for their destroy callbacks to use.
    DestroyAllImmediate();
    m_tweens.reset();
    m_physics.reset();
    m_sequences.reset();
    m_input.reset();
    g_current = m_previous;
}

Runtime& Runtime::Current() {
    assert(g_current && "no engine runtime exists");
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

void Runtime::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates fall back to 60, which also keeps the division below valid.
    m_targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
    m_time.fixedDeltaTime = 1.0f / static_cast<float>(m_targetFrameRate);
}

// ---------------------------------------------------------------- frame

void Runtime::Frame(float unscaledDeltaTime) {
    // A long hitch is cut to maximumDeltaTime so that it can't set off a burst of fixed steps;
    // realtimeSinceStartup still takes the uncut value.
    float unscaled = std::clamp(unscaledDeltaTime, 0.0f, m_time.maximumDeltaTime);
    m_time.frameCount++;
    m_time.realtimeSinceStartup += std::max(unscaledDeltaTime, 0.0f);
    m_time.unscaledDeltaTime = unscaled;
    m_time.deltaTime = gameTimeStopped() ? 0.0f : unscaled * m_time.timeScale;
    m_time.unscaledTime += unscaled;
    m_time.time += m_time.deltaTime;

    m_input->BeginFrame();

    // The step count comes from scaled time, so a frame may run no fixed step at all.
    int steps = m_frameClock.Advance(m_time.deltaTime, m_time.fixedDeltaTime);
    for (int i = 0; i < steps; ++i)
        RunFixedStep();

    // Needed even though each fixed step flushes too: there may have been no step, or a step may
    // have enabled more behaviours.
    FlushStarts();
    RunCallbacks<&Behaviour::Update>(m_callbackLists[kUpdateList]);
    m_sequences->ResumeFrame();
    m_tweens->Update(m_time.deltaTime, unscaled);
    RunCallbacks<&Behaviour::LateUpdate>(m_callbackLists[kLateList]);
    for (auto& hook : m_renderHooks)
        hook();
    m_sequences->ResumeEndOfFrame();

    if (!m_timedDestroys.empty()) {
        for (size_t i = 0; i < m_timedDestroys.size();) {
            // Measured in game time, so a stopped clock postpones these. Destroy() only queues
            // here, and ProcessDestroyQueue() below deletes the object in this same frame. The
            // handle is empty if the object went earlier.
            if (m_time.time >= m_timedDestroys[i].at) {
                if (GameObject* go = m_timedDestroys[i].object.Get())
                    Destroy(go);
                m_timedDestroys.erase(m_timedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    ProcessDestroyQueue();
    m_sceneManager.ProcessPendingLoad();
    // Comes last because destruction and scene loading can both null slots, and because no
    // callback list is being walked at this point.
    CompactBehaviours();
}

void Runtime::RunFixedStep() {
    m_time.inFixedStep = true;
    m_time.fixedTime += m_time.fixedDeltaTime;
    m_sequences->BeginFixedStep();
    FlushStarts();
    RunCallbacks<&Behaviour::FixedUpdate>(m_callbackLists[kFixedList]);
    m_sequences->ResumeFixedStep();
    m_physics->Step();
    m_time.inFixedStep = false;
}

// Behaviours that join the list during the walk wait for the next one.
template <void (Behaviour::*Callback)()>
void Runtime::RunCallbacks(std::vector<CallbackSlot>& list) {
    // The size is taken once so that newcomers wait, but slots are indexed afresh each time
    // because a callback may grow the vector and move its storage. Nulled slots have runs false
    // and are skipped.
    for (size_t i = 0, n = list.size(); i < n; ++i)
        if (list[i].runs)
            (list[i].behaviour->*Callback)();
}

void Runtime::RefreshCallbackSlots(Behaviour* b) {
    // A behaviour keeps one slot index per callback list, in the lists' order.
    static_assert(kListCount == Behaviour::kCallbackCount);
    for (size_t list = 0; list < kListCount; ++list)
        if (b->m_slots[list] != Behaviour::kNoSlot)
            m_callbackLists[list][b->m_slots[list]].runs =
                b->m_started && !(list == kUpdateList && b->m_updatePaused);
}

// Touches only the Update slot; FixedUpdate and LateUpdate keep running while paused.
void Runtime::SetUpdatePaused(Behaviour* b, bool paused) {
    b->m_updatePaused = paused;
    if (size_t slot = b->m_slots[kUpdateList]; slot != Behaviour::kNoSlot)
        m_callbackLists[kUpdateList][slot].runs = b->m_started && !paused;
}

void Runtime::FlushStarts() {
    // Index loop: a Start that enables more behaviours appends them, and they start in this pass too.
    for (size_t i = 0; i < m_pendingStart.size(); ++i) {
        Behaviour* b = m_pendingStart[i];
        if (!b)
            continue;
        // Taken out of the queue before Start runs, so a Start that disables its own behaviour
        // leaves no stale entry behind. One that is inactive now is dropped unstarted, and
        // RegisterBehaviour() can queue it again.
        m_pendingStart[i] = nullptr;
        b->m_awaitingStart = false;
        if (b->isActiveAndEnabled() && !b->m_started) {
            // Set before Start so that re-enabling from inside Start doesn't queue a second one.
            b->m_started = true;
            RefreshCallbackSlots(b);
            b->Start();
        }
    }
    m_pendingStart.clear();
}

void Runtime::RegisterBehaviour(Behaviour* b) {
    for (size_t list = 0; list < kListCount; ++list) {
        // Callback bits 0b101 join the fixed and late lists but not the update list. A behaviour
        // that already has a slot keeps it, so repeated registration adds no duplicates.
        if ((b->m_callbacks & (1u << list)) && b->m_slots[list] == Behaviour::kNoSlot) {
            b->m_slots[list] = m_callbackLists[list].size();
            m_callbackLists[list].push_back({b, false});
        }
    }
    // A behaviour that started earlier gets its new slots running at once, without another Start.
    RefreshCallbackSlots(b);
    if (!b->m_started && !b->m_awaitingStart) {
        b->m_awaitingStart = true;
        m_pendingStart.push_back(b);
    }
}

void Runtime::UnregisterBehaviour(Behaviour* b) {
    for (size_t list = 0; list < kListCount; ++list) {
        if (b->m_slots[list] != Behaviour::kNoSlot) {
            // Nulled rather than erased: erasing would shift the indexes other behaviours hold and
            // disturb a walk in progress.
            m_callbackLists[list][b->m_slots[list]] = {};
            b->m_slots[list] = Behaviour::kNoSlot;
            m_behavioursDirty = true;
        }
    }
    if (b->m_awaitingStart) {
        std::replace(m_pendingStart.begin(), m_pendingStart.end(), b, static_cast<Behaviour*>(nullptr));
        b->m_awaitingStart = false;
    }
}

// Closes gaps while keeping call order, and rewrites the moved indexes: in [A, null, C], C goes
// from slot 2 to slot 1.
void Runtime::CompactBehaviours() {
    if (!m_behavioursDirty)
        return;
    for (size_t list = 0; list < kListCount; ++list) {
        std::vector<CallbackSlot>& slots = m_callbackLists[list];
        size_t out = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (Behaviour* b = slots[i].behaviour) {
                b->m_slots[list] = out;
                slots[out++] = slots[i];
            }
        }
        slots.resize(out);
    }
    m_behavioursDirty = false;
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::AdoptObject(std::unique_ptr<GameObject> object) {
    GameObject* go = object.get();
    // The object remembers its index so that DeleteObject() can remove it without a search.
    go->m_runtimeSlot = m_objects.size();
    m_objects.push_back(std::move(object));
    if (IsConstructing())
        m_constructed.push_back(go);
    return go;
}

Runtime::ConstructionScope::ConstructionScope() {
    ++Runtime::Current().m_constructionDepth;
}

Runtime::ConstructionScope::~ConstructionScope() {
    Runtime& runtime = Runtime::Current();
    // The depth is already 0 when EndConstruction() runs, so objects created by its callbacks
    // aren't collected as under construction unless they open a scope of their own.
    if (--runtime.m_constructionDepth == 0)
        runtime.EndConstruction();
}

void Runtime::EndConstruction() {
    std::vector<GameObject*> built;
    // Swapped out so that a scope opened during the calls below fills a fresh list instead of the
    // one being walked.
    built.swap(m_constructed);
    for (GameObject* go : built)
        go->FinishConstruction();
    // A separate pass, so every object has finished construction before any has its components
    // refreshed.
    for (GameObject* go : built)
        go->RefreshComponents();
}

void Runtime::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->IsDestroying())
        return;
    if (delaySeconds > 0.0f) {
        // The object isn't marked yet, so an earlier immediate Destroy() still works; the handle
        // lets the timer outlive it.
        m_timedDestroys.push_back({Handle<GameObject>(object), m_time.time + delaySeconds});
        return;
    }
    // Marking at once makes later calls return early, so an object enters the queue only once.
    object->MarkDestroying();
    m_destroyQueue.push_back(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || std::find(m_componentDestroyQueue.begin(), m_componentDestroyQueue.end(), component) !=
                          m_componentDestroyQueue.end())
        return;
    m_componentDestroyQueue.push_back(component);
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    // The whole hierarchy moves with its root, even when a child was passed in.
    Transform* root = object->transform().root();
    root->gameObject().SetSceneRoot(&m_sceneManager.persistentScene());
}

void Runtime::ProcessDestroyQueue() {
    // Destroy callbacks may queue more objects or components, so this repeats until both queues
    // are empty.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        std::vector<Component*> components;
        components.swap(m_componentDestroyQueue);
        for (Component* c : components) {
            GameObject& owner = c->gameObject();
            if (owner.IsDestroying())
                continue; // goes with its object
            c->RunDestroy();
            owner.ReleaseComponent(c);
        }

        // Handles guard against an object deleted with an ancestor earlier in the same batch.
        std::vector<Handle<GameObject>> batch;
        batch.reserve(m_destroyQueue.size());
        for (GameObject* go : m_destroyQueue)
            batch.emplace_back(go);
        m_destroyQueue.clear();
        // Callbacks run for the whole batch before anything in it is deleted, so they can still
        // reach one another's objects.
        for (auto& handle : batch)
            if (GameObject* go = handle.Get())
                go->RunDestroySubtree();
        for (auto& handle : batch)
            if (GameObject* go = handle.Get())
                DeleteObject(go);
    }
}

void Runtime::DeleteObject(GameObject* object) {
    Transform& t = object->transform();
    // Children are deleted first, from the last one back. The loop relies on DetachForDeletion()
    // lowering the parent's child count.
    while (t.childCount() > 0)
        DeleteObject(&t.GetChild(t.childCount() - 1)->gameObject());
    t.DetachForDeletion();
    size_t slot = object->m_runtimeSlot;
    assert(slot < m_objects.size() && m_objects[slot].get() == object);
    // Swap removal: deleting slot 1 of [A, B, C, D] leaves [A, D, C], with D's stored slot
    // updated. The object is held until the list is consistent, so its destructor never sees a
    // half-moved entry.
    std::unique_ptr<GameObject> owned = std::move(m_objects[slot]);
    if (slot + 1 != m_objects.size()) {
        m_objects[slot] = std::move(m_objects.back());
        m_objects[slot]->m_runtimeSlot = slot;
    }
    m_objects.pop_back();
    owned.reset();
}

void Runtime::DestroyAllImmediate() {
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject* go = m_objects[i].get();
        // Only roots are queued, since deleting a root takes its children along.
        if (!go->transform().parent())
            Destroy(go);
    }
    ProcessDestroyQueue();
    // Cleared after the queue so that timers set by destroy callbacks go too.
    m_timedDestroys.clear();
}

// ---------------------------------------------------------------- application

void Runtime::ApplicationPause(bool paused) {
    m_applicationPaused = paused;
    ForEachObject([&](GameObject& go) {
        // The count is read again on each pass because a callback may add components.
        for (size_t i = 0; i < go.components().size(); ++i)
            if (go.components()[i]->isActiveAndEnabled())
                go.components()[i]->OnApplicationPause(paused);
    });
}

void Runtime::ApplicationQuit() {
    ForEachObject([&](GameObject& go) {
        for (size_t i = 0; i < go.components().size(); ++i)
            if (go.components()[i]->isActiveAndEnabled())
                go.components()[i]->OnApplicationQuit();
    });
}

} // namespace engine
