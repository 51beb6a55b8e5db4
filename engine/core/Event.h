// Multicast event chain, declared as a static member of its owner class:
//
//     static inline Event<int> OnScore;
//     OnScore.Add<&Hud::HandleScore>(this);   // member handler
//     OnScore.Add(&FreeHandler);               // free function
//     OnScore.Raise(10);
//
// Contract:
// - Add appends; the same handler added twice is called twice.
// - Remove takes out the last occurrence of that handler (object + member, or free function); removing a
//   handler that is absent does nothing.
// - Raise calls a snapshot of the chain in the order handlers were added, so handlers may add or remove
//   handlers (themselves included) during a raise without disturbing it. The snapshot is shared, not
//   copied: raising never allocates; only Add and Remove do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using FreeFunction = void (*)(Args...);

    template <auto Method, typename T>
    void Add(T* object) {
        Append({object, &Trampoline<T, Method>, nullptr, {}, 0});
    }
    template <auto Method, typename T>
    void Remove(T* object) {
        RemoveLast(
            [&](const Handler& h) { return h.object == object && h.invoke == &Trampoline<T, Method>; });
    }

    void Add(FreeFunction function) { Append({nullptr, &FreeTrampoline, function, {}, 0}); }
    void Remove(FreeFunction function) {
        RemoveLast([&](const Handler& h) { return h.invoke == &FreeTrampoline && h.function == function; });
    }

    // A callable without an identity of its own; the returned token removes it.
    uint64_t AddCallable(std::function<void(Args...)> callable) {
        uint64_t token = ++m_nextToken;
        Append({nullptr, &CallableTrampoline, nullptr,
                std::make_shared<std::function<void(Args...)>>(std::move(callable)), token});
        return token;
    }
    void RemoveCallable(uint64_t token) {
        RemoveLast([&](const Handler& h) { return token != 0 && h.token == token; });
    }

    void Raise(Args... args) const {
        std::shared_ptr<const Chain> snapshot = m_chain;
        if (!snapshot)
            return;
        for (const Handler& h : *snapshot)
            h.invoke(h, args...);
    }

    size_t Count() const { return m_chain ? m_chain->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { m_chain.reset(); }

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

    template <typename T, auto Method>
    static void Trampoline(const Handler& h, Args... args) {
        (static_cast<T*>(h.object)->*Method)(args...);
    }
    static void FreeTrampoline(const Handler& h, Args... args) { h.function(args...); }
    static void CallableTrampoline(const Handler& h, Args... args) { (*h.callable)(args...); }

    void Append(Handler handler) {
        auto next = m_chain ? std::make_shared<Chain>(*m_chain) : std::make_shared<Chain>();
        next->push_back(std::move(handler));
        m_chain = std::move(next);
    }
    template <typename Match>
    void RemoveLast(Match match) {
        if (!m_chain)
            return;
        for (size_t i = m_chain->size(); i-- > 0;) {
            if (match((*m_chain)[i])) {
                auto next = std::make_shared<Chain>(*m_chain);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_chain = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const Chain> m_chain;
    uint64_t m_nextToken = 0;
};

} // namespace engine
