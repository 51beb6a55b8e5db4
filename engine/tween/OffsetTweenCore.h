// Engine-internal: a punch or a shake. It reads the start value when it starts and then shows the start
// value plus the path's offset; at the end (and wherever the offset is zero) it writes the start value
// itself, so it always finishes exactly where it began.
#pragma once

#include "engine/tween/OffsetPath.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <utility>

namespace engine {

template <typename T>
class OffsetTweenCore final : public TweenCore {
public:
    OffsetTweenCore(std::function<T()> getter, std::function<void(const T&)> setter, OffsetPath path,
                    float duration)
        : TweenCore(Kind::Offset), m_getter(std::move(getter)), m_setter(std::move(setter)),
          m_path(std::move(path)) {
        settings.duration = duration;
    }

    const OffsetPath& path() const { return m_path; }

protected:
    void Begin() override { m_start = m_getter(); }

    void Evaluate(int loop, float position) override {
        Vector3 offset = m_path.Sample(Progress(LoopFraction(loop, position)));
        if (offset == Vector3(0.0f))
            m_setter(m_start);
        else
            m_setter(TweenValue<T>::ApplyOffset(m_start, offset));
    }

private:
    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    OffsetPath m_path;
    T m_start{};
};

} // namespace engine
