#include "engine/tween/SequenceTweenCore.h"

#include <algorithm>
#include <utility>

namespace engine {

SequenceTweenCore::SequenceTweenCore() : TweenCore(Kind::Sequence) {
    // A sequence plays its time line evenly unless told otherwise; its items carry their own eases.
    settings.ease = Ease::Linear;
}

void SequenceTweenCore::Place(float start, TweenCore* tween, std::function<void()> callback) {
    float length = tween ? tween->FullDuration() : 0.0f;
    m_items.push_back({start, tween, std::move(callback)});
    settings.duration = std::max(settings.duration, start + length);
}

void SequenceTweenCore::Append(TweenCore& tween) {
    m_lastAppendStart = settings.duration;
    Place(settings.duration, &tween, {});
}

void SequenceTweenCore::Join(TweenCore& tween) {
    Place(m_lastAppendStart, &tween, {});
}

void SequenceTweenCore::Insert(float time, TweenCore& tween) {
    float start = std::max(0.0f, time);
    m_lastAppendStart = start;
    Place(start, &tween, {});
}

void SequenceTweenCore::AppendInterval(float seconds) {
    settings.duration += std::max(0.0f, seconds);
}

void SequenceTweenCore::PrependInterval(float seconds) {
    float shift = std::max(0.0f, seconds);
    for (Item& item : m_items)
        item.start += shift;
    m_lastAppendStart += shift;
    settings.duration += shift;
}

void SequenceTweenCore::AppendCallback(std::function<void()> callback) {
    Place(settings.duration, nullptr, std::move(callback));
}

void SequenceTweenCore::InsertCallback(float time, std::function<void()> callback) {
    Place(std::max(0.0f, time), nullptr, std::move(callback));
}

void SequenceTweenCore::Begin() {
    // Time order, items at the same time in the order they were added (an insertion sort keeps it stable
    // without the scratch buffer a library stable sort may allocate).
    for (size_t i = 1; i < m_items.size(); ++i) {
        for (size_t j = i; j > 0 && m_items[j - 1].start > m_items[j].start; --j)
            std::swap(m_items[j - 1], m_items[j]);
    }
    m_time = 0.0f;
    m_atStart = true;
    m_loop = 0;
}

void SequenceTweenCore::Evaluate(int loop, float position) {
    const float duration = settings.duration;
    float time =
        duration > 0.0f ? std::clamp(Progress(LoopFraction(loop, position)), 0.0f, 1.0f) * duration : 0.0f;

    if (loop != m_loop) {
        if (settings.loopType != LoopType::Yoyo) {
            if (loop > m_loop) {
                // Finish the loop under way, then every item goes back to before its start.
                DriveTo(duration, true);
                if (killed())
                    return;
                RewindItems();
            } else {
                // Played backwards into an earlier loop (inside a yoyo parent): that loop is over.
                DriveTo(0.0f, true);
                if (killed())
                    return;
                DriveTo(duration, false);
            }
        }
        m_loop = loop;
    }
    DriveTo(time, true);
}

void SequenceTweenCore::DriveTo(float time, bool fire) {
    if (!m_atStart && time == m_time)
        return;
    const bool forward = m_atStart || time > m_time;
    const bool wasAtStart = m_atStart;
    const float previous = m_time;
    m_atStart = false;
    m_time = time;

    // At the end of the sequence every item is at its own end exactly, whatever the rounding of the
    // subtraction below.
    const bool atEnd = time >= settings.duration;
    auto localTime = [&](const Item& item) {
        float full = item.tween->FullDuration();
        return atEnd ? full : std::min(time - item.start, full);
    };

    if (forward) {
        for (Item& item : m_items) {
            if (item.start > time)
                break;
            if (item.tween) {
                if (!item.tween->killed())
                    item.tween->SeekLocal(localTime(item), fire);
            } else if (fire && item.callback && (wasAtStart || item.start > previous)) {
                item.callback();
            }
            if (killed())
                return;
        }
        return;
    }

    for (size_t i = m_items.size(); i-- > 0;) {
        Item& item = m_items[i];
        if (item.tween) {
            if (item.tween->started() && !item.tween->killed())
                item.tween->SeekLocal(localTime(item), fire);
        } else if (fire && item.callback && item.start >= time && item.start < previous) {
            item.callback();
        }
        if (killed())
            return;
    }
}

void SequenceTweenCore::RewindItems() {
    // Latest first, so the earliest item that touched a value leaves it at its own start value.
    for (size_t i = m_items.size(); i-- > 0;) {
        if (m_items[i].tween)
            m_items[i].tween->Rewind();
    }
    m_time = 0.0f;
    m_atStart = true;
}

void SequenceTweenCore::ResetToStart() {
    RewindItems();
    m_loop = 0;
}

void SequenceTweenCore::OnKilled(bool silent) {
    for (Item& item : m_items) {
        if (item.tween)
            item.tween->Kill(silent);
    }
}

} // namespace engine
