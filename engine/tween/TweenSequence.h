// Handle to a sequence of tweens, intervals and callbacks on one time line (Tweens::CreateSequence).
// Build it right away, before it starts playing (its first frame):
//
//     Tweens::CreateSequence()
//         .Append(Tweens::Move(t, {0, 1, 0}, 0.3f))       // 0.0 .. 0.3
//         .Join(Tweens::Scale(t, 1.2f, 0.3f))              // with the Move
//         .AppendInterval(0.1f)                            // 0.3 .. 0.4 nothing
//         .AppendCallback([] { Log::Info("bounce"); })     // at 0.4
//         .Append(Tweens::Move(t, {0, 0, 0}, 0.3f))       // 0.4 .. 0.7
//         .Insert(0.0f, Tweens::Rotate(t, {0, 90, 0}, 0.7f))
//         .SetLoops(2, LoopType::Yoyo);
//
//   Append          starts after everything before it (the current end of the sequence)
//   Join            starts with the last Append'ed or Insert'ed tween
//   Insert          starts at the given time
//   AppendInterval  lengthens the sequence by seconds of nothing
//   PrependInterval moves everything later by seconds
//   AppendCallback / InsertCallback   call a function when the time line passes that point (either way,
//                   on the way back of a yoyo)
// An added tween must be fresh: created this frame, not started, in no other sequence; its delay and
// loops count inside the sequence (endless plays once). The sequence owns it: killing the sequence kills
// it, and the tween's own controls stop working except Kill. A tween in a sequence starts from the value
// it finds when the sequence reaches it; restart loops of the sequence put every tween back to its start
// value. Build a sequence completely before adding it to another. Misuse is logged and ignored.
#pragma once

#include "engine/tween/TweenOptions.h"

#include <functional>

namespace engine {

class SequenceTweenCore;

class TweenSequence final : public TweenOptions<TweenSequence> {
public:
    using TweenOptions<TweenSequence>::TweenOptions;

    TweenSequence Append(const TweenHandle& tween);
    TweenSequence Join(const TweenHandle& tween);
    TweenSequence Insert(float time, const TweenHandle& tween);
    TweenSequence AppendInterval(float seconds);
    TweenSequence PrependInterval(float seconds);
    TweenSequence AppendCallback(std::function<void()> callback);
    TweenSequence InsertCallback(float time, std::function<void()> callback);

private:
    // The sequence while it can still be built, or null (logged).
    SequenceTweenCore* Building(const char* what) const;
    TweenCore* Child(const TweenHandle& tween, SequenceTweenCore& sequence) const;
};

} // namespace engine
