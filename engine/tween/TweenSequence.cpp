/*
 * Each building call takes the same path: Building checks that the sequence can still change,
 * Child looks up and claims a tween if one is passed, and SequenceTweenCore does the placing. A
 * refused step changes nothing and still returns the handle, so the rest of a chain goes on.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceTweenCore.h"

namespace engine {

// A handle whose tween has ended gives null without a message; the other refusals log a warning.
SequenceTweenCore* TweenSequence::Building(const char* what) const {
    TweenCore* core = Core();
    if (!core)
        return nullptr;
    if (core->kind() != TweenCore::Kind::Sequence) {
        Log::Warning("Tween sequence: {} on a handle that is not a sequence", what);
        return nullptr;
    }
    if (core->started()) {
        Log::Warning("Tween sequence: {} after the sequence started has no effect", what);
        return nullptr;
    }
    // Finishing a sequence before nesting it also rules out a sequence that contains itself.
    if (core->nested()) {
        Log::Warning("Tween sequence: {} on a sequence already inside another has no effect", what);
        return nullptr;
    }
    // The kind check above is what makes this cast valid.
    return static_cast<SequenceTweenCore*>(core);
}

// Nest marks the child as nested, and from then on Update skips it. Call this only when the
// sequence takes the child straight afterwards.
TweenCore* TweenSequence::Child(const TweenHandle& tween, SequenceTweenCore& sequence) const {
    TweenManager* manager = TweenManager::Current();
    TweenCore* child = manager ? manager->Find(tween.ref()) : nullptr;
    if (!child) {
        Log::Warning("Tween sequence: the tween to add has already ended");
        return nullptr;
    }
    return manager->Nest(sequence, *child) ? child : nullptr;
}

TweenSequence TweenSequence::Append(const TweenHandle& tween) {
    // The sequence is checked before the child is claimed, so a tween offered to a refused
    // sequence stays a root tween and plays by itself.
    if (SequenceTweenCore* sequence = Building("Append"))
        if (TweenCore* child = Child(tween, *sequence))
            sequence->Append(*child);
    return *this;
}

TweenSequence TweenSequence::Join(const TweenHandle& tween) {
    if (SequenceTweenCore* sequence = Building("Join"))
        if (TweenCore* child = Child(tween, *sequence))
            sequence->Join(*child);
    return *this;
}

TweenSequence TweenSequence::Insert(float time, const TweenHandle& tween) {
    if (SequenceTweenCore* sequence = Building("Insert"))
        if (TweenCore* child = Child(tween, *sequence))
            sequence->Insert(time, *child);
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) {
    if (SequenceTweenCore* sequence = Building("AppendInterval"))
        sequence->AppendInterval(seconds);
    return *this;
}

TweenSequence TweenSequence::PrependInterval(float seconds) {
    if (SequenceTweenCore* sequence = Building("PrependInterval"))
        sequence->PrependInterval(seconds);
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) {
    // The callback is moved only into a sequence that accepts it; otherwise it is discarded on
    // return.
    if (SequenceTweenCore* sequence = Building("AppendCallback"))
        sequence->AppendCallback(std::move(callback));
    return *this;
}

TweenSequence TweenSequence::InsertCallback(float time, std::function<void()> callback) {
    if (SequenceTweenCore* sequence = Building("InsertCallback"))
        sequence->InsertCallback(time, std::move(callback));
    return *this;
}

} // namespace engine
