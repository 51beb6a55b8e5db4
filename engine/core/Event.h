// Multicast event chain, declared as a static member of its owner class:
//
//     static inline Event<int> OnScore;
//     m_subscriptions += OnScore.Connect<&Hud::HandleScore>(this);   // scoped member handler
//     OnScore.Raise(10);
//
// Contract:
// - Add / Connect append; the same handler added twice is called twice.
// - Connect returns a Connection: a move-only handle that removes exactly its own handler when it is
//   destroyed or disconnected. Components keep their connections in a member (Subscriptions), so a
//   destroyed component is never called back and nothing has to be removed by hand. A connection that
//   outlives its event (a button destroyed before the panel that listened to it) does nothing.
// - Remove takes out the last occurrence of that handler (object + member, or free function); removing a
//   handler that is absent does nothing.
// - Copying an event does not copy its handlers; assigning one leaves the target's handlers untouched.
// - Raise calls a snapshot of the chain in the order handlers were added, so handlers may add or remove
//   handlers (themselves included) during a raise without disturbing it. The snapshot is shared, not
//   copied: raising never allocates; only adding and removing do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// The part of an event a connection needs: removing one handler by its token.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void RemoveToken(uint64_t token) = 0;
};
} // namespace detail

// One handler in one event. Move-only; disconnects when destroyed.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : m_core(std::move(other.m_core)), m_token(std::exchange(other.m_token, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_core = std::move(other.m_core);
            m_token = std::exchange(other.m_token, 0);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    // Removes the handler now; later calls do nothing.
    void Disconnect() {
        if (auto core = m_core.lock())
            core->RemoveToken(m_token);
        m_core.reset();
        m_token = 0;
    }
    // True while the handler is in a living event's chain.
    bool Connected() const { return m_token != 0 && !m_core.expired(); }

private:
    template <typename... Args>
    friend class Event;
    Connection(std::weak_ptr<detail::EventCore> core, uint64_t token)
        : m_core(std::move(core)), m_token(token) {}

    std::weak_ptr<detail::EventCore> m_core;
    uint64_t m_token = 0;
};

// The connections a component holds: all of them disconnect together when it is destroyed (or Clear()).
class Subscriptions {
public:
    Subscriptions& operator+=(Connection connection) {
        m_connections.push_back(std::move(connection));
        return *this;
    }
    // Disconnects every handler, newest first.
    void Clear() {
        while (!m_connections.empty())
            m_connections.pop_back();
    }
    size_t Count() const { return m_connections.size(); }
    bool Empty() const { return m_connections.empty(); }

private:
    std::vector<Connection> m_connections;
};

template <typename... Args>
class Event {
public:
    using FreeFunction = void (*)(Args...);

    Event() = default;
    // Listeners belong to the event object they subscribed to: a copy starts with no handlers, and
    // assigning one owner over another (a configuration reloaded into a copy, then moved back) keeps the
    // target's handlers and connections as they are.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    template <auto Method, typename T>
    [[nodiscard]] Connection Connect(T* object) {
        return Track(Append({object, &Trampoline<T, Method>, nullptr, {}, 0}));
    }
    [[nodiscard]] Connection Connect(FreeFunction function) {
        return Track(Append({nullptr, &FreeTrampoline, function, {}, 0}));
    }
    // Any other callable (a capturing lambda); one without captures goes through the free-function form.
    template <typename F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_convertible_v<F, FreeFunction>)
        [[nodiscard]] Connection Connect(F&& callable) {
        return Track(Append({nullptr, &CallableTrampoline, nullptr,
                             std::make_shared<std::function<void(Args...)>>(std::forward<F>(callable)), 0}));
    }

    template <auto Method, typename T>
    void Add(T* object) {
        Append({object, &Trampoline<T, Method>, nullptr, {}, 0});
    }
    template <auto Method, typename T>
    void Remove(T* object) {
        Core().RemoveLast(
            [&](const Handler& h) { return h.object == object && h.invoke == &Trampoline<T, Method>; });
    }

    void Add(FreeFunction function) { Append({nullptr, &FreeTrampoline, function, {}, 0}); }
    void Remove(FreeFunction function) {
        Core().RemoveLast(
            [&](const Handler& h) { return h.invoke == &FreeTrampoline && h.function == function; });
    }

    // A callable without an identity of its own; the returned token removes it.
    uint64_t AddCallable(std::function<void(Args...)> callable) {
        return Append({nullptr, &CallableTrampoline, nullptr,
                       std::make_shared<std::function<void(Args...)>>(std::move(callable)), 0});
    }
    void RemoveCallable(uint64_t token) { Core().RemoveToken(token); }

    void Raise(Args... args) const {
        if (!m_core)
            return;
        std::shared_ptr<const Chain> snapshot = m_core->chain;
        if (!snapshot)
            return;
        for (const Handler& h : *snapshot)
            h.invoke(h, args...);
    }

    size_t Count() const { return m_core && m_core->chain ? m_core->chain->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        if (m_core)
            m_core->chain.reset();
    }

private:
    struct Handler;
    using Invoker = void (*)(const Handler&, Args...);
    struct Handler {
        void* object;
        Invoker invoke;
        FreeFunction function;
        std::shared_ptr<std::function<void(Args...)>> callable;
        uint64_t token;
    };
    using Chain = std::vector<Handler>;

    // The chain lives behind a shared pointer so connections can hold it weakly.
    struct ChainCore final : detail::EventCore {
        std::shared_ptr<const Chain> chain;
        uint64_t nextToken = 0;

        void RemoveToken(uint64_t token) override {
            if (token != 0)
                RemoveLast([&](const Handler& h) { return h.token == token; });
        }
        template <typename Match>
        void RemoveLast(Match match) {
            if (!chain)
                return;
            for (size_t i = chain->size(); i-- > 0;) {
                if (match((*chain)[i])) {
                    auto next = std::make_shared<Chain>(*chain);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    chain = std::move(next);
                    return;
                }
            }
        }
    };

    template <typename T, auto Method>
    static void Trampoline(const Handler& h, Args... args) {
        (static_cast<T*>(h.object)->*Method)(args...);
    }
    static void FreeTrampoline(const Handler& h, Args... args) { h.function(args...); }
    static void CallableTrampoline(const Handler& h, Args... args) { (*h.callable)(args...); }

    ChainCore& Core() {
        if (!m_core)
            m_core = std::make_shared<ChainCore>();
        return *m_core;
    }
    // Appends with a fresh token and returns it.
    uint64_t Append(Handler handler) {
        ChainCore& core = Core();
        handler.token = ++core.nextToken;
        auto next = core.chain ? std::make_shared<Chain>(*core.chain) : std::make_shared<Chain>();
        next->push_back(std::move(handler));
        core.chain = std::move(next);
        return core.nextToken;
    }
    Connection Track(uint64_t token) { return Connection(m_core, token); }

    std::shared_ptr<ChainCore> m_core;
};

} // namespace engine
