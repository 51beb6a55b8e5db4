// Engine-internal: a tween of one value of type T read and written through a getter and a setter.
// The start value is read when the tween starts (after its delay); a relative tween's end is the start
// plus the given change. See TweenValue.h for the supported types.
#pragma once

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <utility>

namespace engine {

template <typename T>
class ValueTweenCore final : public TweenCore {
public:
    using Value = TweenValue<T>;

    ValueTweenCore(std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
                   float duration)
        : TweenCore(Kind::Value), m_getter(std::move(getter)), m_setter(std::move(setter)), m_endSetting(end),
          m_start(end), m_end(end), m_change(end) {
        settings.duration = duration;
    }

    const T& startValue() const { return m_start; }
    const T& endValue() const { return m_end; }

protected:
    void Begin() override {
        m_start = m_getter();
        m_end = settings.relative ? Value::Add(m_start, m_endSetting) : m_endSetting;
        m_change = Value::Difference(m_start, m_end);
    }

    void Evaluate(int loop, float position) override {
        float progress = Progress(LoopFraction(loop, position));
        if (settings.loopType == LoopType::Incremental && loop > 0) {
            T from = Value::Add(m_start, Value::Repeat(m_change, loop));
            m_setter(Value::Lerp(from, Value::Add(from, m_change), progress));
            return;
        }
        m_setter(Value::Lerp(m_start, m_end, progress));
    }

private:
    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    T m_endSetting;
    T m_start;
    T m_end;
    T m_change;
};

} // namespace engine
