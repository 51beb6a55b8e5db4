// Engine-internal: a sequence of tweens, intervals and callbacks laid out on its own time line.
// Items are placed when added (append after everything so far, join with the last appended item,
// insert at a time); the sequence's duration is the end of its last item. Nested tweens are placed by
// the sequence, never advanced on their own; killing the sequence kills them.
#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace engine {

class SequenceTweenCore final : public TweenCore {
public:
    struct Item {
        float start = 0.0f;
        TweenCore* tween = nullptr;     // owned by the TweenManager's pool, freed with this sequence
        std::function<void()> callback; // set for callback items
    };

    SequenceTweenCore();

    // Placement. The tween must already be marked nested by the manager.
    void Append(TweenCore& tween);
    void Join(TweenCore& tween);
    void Insert(float time, TweenCore& tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float time, std::function<void()> callback);

    const std::vector<Item>& items() const { return m_items; }

protected:
    void Begin() override;
    void Evaluate(int loop, float position) override;
    void ResetToStart() override;
    void OnKilled(bool silent) override;

private:
    void Place(float start, TweenCore* tween, std::function<void()> callback);
    // Brings every item to sequence time `time`, in time order going forward and in reverse going back.
    void DriveTo(float time, bool fire);
    void RewindItems();

    std::vector<Item> m_items;
    float m_lastAppendStart = 0.0f;
    float m_time = 0.0f;
    bool m_atStart = true;
    int m_loop = 0;
};

} // namespace engine
