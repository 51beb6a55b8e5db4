/*
 * Each Transform shortcut is reduced to a getter, a setter and a goal or strength, then handed to
 * To, Punch or Shake together with the transform's game object. The lambdas refer to the Transform
 * itself, so it must outlive any call to them. Sequences and kills go to the current runtime's
 * TweenManager, which does the storing and advancing.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/SequenceTweenCore.h"

namespace engine {

// Unlike TweenManager::Current, this does not test for a runtime, so creating or killing tweens
// through the facade requires a current one.
TweenManager& Tweens::Manager() {
    return Runtime::Current().tweens();
}

// The core must not be null, because its settings are read before the manager's assert. A negative
// duration becomes 0, so -0.5 ends up as 0. With a null target the tween is left unbound.
Tween Tweens::Add(std::unique_ptr<TweenCore> core, Object* target) {
    if (core->settings.duration < 0.0f)
        core->settings.duration = 0.0f;
    if (target)
        core->SetTarget(target);
    return Tween(Manager().Add(std::move(core)));
}

// No target is set here, so KillTarget finds the sequence itself only after SetTarget; tweens
// inside it are matched by their own targets.
TweenSequence Tweens::CreateSequence() {
    return TweenSequence(Manager().Add(std::make_unique<SequenceTweenCore>()));
}

// Builds a sequence of one interval and one callback: with a delay of 2 the callback sits at 2
// seconds. Nothing is called here, even for a delay of 0, because the sequence has yet to be
// advanced. Killing the returned handle before then cancels the call.
TweenSequence Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    return CreateSequence().AppendInterval(delay).AppendCallback(std::move(callback)).SetUpdate(unscaled);
}

// ---------------------------------------------------------------- moves

Tween Tweens::Move(Transform& transform, const Vector3& to, float duration) {
    // A getter is passed instead of the current position so that the start value can be read when
    // the delay is over.
    return To(
        transform.gameObject(), [&transform] { return transform.position(); },
        [&transform](const Vector3& p) { transform.SetPosition(p); }, to, duration);
}

namespace {

// One world axis of the position, the others left as they are each frame.
template <int Axis>
Tween MoveAxis(Transform& transform, float value, float duration) {
    return Tweens::To(
        transform.gameObject(), [&transform] { return transform.position()[Axis]; },
        [&transform](float v) {
            // Reading the whole position again lets tweens on different axes run together: if
            // MoveY has just set y to 2, a MoveX step to 5 writes (5, 2, z) and keeps that y.
            Vector3 p = transform.position();
            p[Axis] = v;
            transform.SetPosition(p);
        },
        value, duration);
}

// Works like MoveAxis but in the parent's space, so the object still follows a moving parent.
template <int Axis>
Tween LocalMoveAxis(Transform& transform, float value, float duration) {
    return Tweens::To(
        transform.gameObject(), [&transform] { return transform.localPosition()[Axis]; },
        [&transform](float v) {
            Vector3 p = transform.localPosition();
            p[Axis] = v;
            transform.SetLocalPosition(p);
        },
        value, duration);
}

} // namespace

// The template argument is the index into Vector3: 0 for x, 1 for y, 2 for z.
Tween Tweens::MoveX(Transform& transform, float x, float duration) {
    return MoveAxis<0>(transform, x, duration);
}
Tween Tweens::MoveY(Transform& transform, float y, float duration) {
    return MoveAxis<1>(transform, y, duration);
}
Tween Tweens::MoveZ(Transform& transform, float z, float duration) {
    return MoveAxis<2>(transform, z, duration);
}

// Writes all three components, so it should not overlap with LocalMoveX, LocalMoveY or LocalMoveZ
// on the same transform: the tween advanced later in the frame would win.
Tween Tweens::LocalMove(Transform& transform, const Vector3& to, float duration) {
    return To(
        transform.gameObject(), [&transform] { return transform.localPosition(); },
        [&transform](const Vector3& p) { transform.SetLocalPosition(p); }, to, duration);
}

Tween Tweens::LocalMoveX(Transform& transform, float x, float duration) {
    return LocalMoveAxis<0>(transform, x, duration);
}
Tween Tweens::LocalMoveY(Transform& transform, float y, float duration) {
    return LocalMoveAxis<1>(transform, y, duration);
}
Tween Tweens::LocalMoveZ(Transform& transform, float z, float duration) {
    return LocalMoveAxis<2>(transform, z, duration);
}

// ---------------------------------------------------------------- scale

Tween Tweens::Scale(Transform& transform, const Vector3& to, float duration) {
    return To(
        transform.gameObject(), [&transform] { return transform.localScale(); },
        [&transform](const Vector3& s) { transform.SetLocalScale(s); }, to, duration);
}

// Expands to all three axes: 1.2 becomes (1.2, 1.2, 1.2).
Tween Tweens::Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3(uniform), duration);
}

// ---------------------------------------------------------------- rotation

Tween Tweens::Rotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    // Euler mode interpolates the three angles as plain numbers, so a turn can exceed 180 degrees.
    // Going from 0 to 270 about y, it is at 135 halfway. The quaternion path below takes the
    // shortest arc instead and is at -45 halfway; a goal of 360 would not turn it at all.
    if (mode == RotateMode::Euler) {
        return To(
            transform.gameObject(), [&transform] { return transform.eulerAngles(); },
            [&transform](const Vector3& e) { transform.SetEulerAngles(e); }, eulerDegrees, duration);
    }
    return Rotate(transform, math::Euler(eulerDegrees), duration);
}

Tween Tweens::Rotate(Transform& transform, const Quaternion& to, float duration) {
    return To(
        transform.gameObject(), [&transform] { return transform.rotation(); },
        [&transform](const Quaternion& q) { transform.SetRotation(q); }, to, duration);
}

Tween Tweens::LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                          RotateMode mode) {
    // The mode also decides what SetRelative means: here the angles are added to the start angles,
    // while the quaternion version composes a rotation on the right of the start rotation.
    if (mode == RotateMode::Euler) {
        return To(
            transform.gameObject(), [&transform] { return transform.localEulerAngles(); },
            [&transform](const Vector3& e) { transform.SetLocalEulerAngles(e); }, eulerDegrees, duration);
    }
    return LocalRotate(transform, math::Euler(eulerDegrees), duration);
}

Tween Tweens::LocalRotate(Transform& transform, const Quaternion& to, float duration) {
    return To(
        transform.gameObject(), [&transform] { return transform.localRotation(); },
        [&transform](const Quaternion& q) { transform.SetLocalRotation(q); }, to, duration);
}

// The goal rotation is worked out once, from the position at the time of this call. If the object
// or the point moves afterwards, even during a delay, the goal stays the same.
Tween Tweens::LookAt(Transform& transform, const Vector3& worldPoint, float duration, const Vector3& up) {
    return Rotate(transform, math::LookRotation(worldPoint - transform.position(), up), duration);
}

// ---------------------------------------------------------------- punch and shake

namespace {

// These helpers are shared by the punches and shakes below. Capturing the reference parameter by
// reference binds to the caller's Transform, not to the parameter, so the lambda stays usable
// after the helper returns. The return type is auto because a lambda's type has no name, which
// also means the helpers must be defined before their first use.
auto LocalPositionGetter(Transform& t) {
    return [&t] { return t.localPosition(); };
}
auto LocalPositionSetter(Transform& t) {
    return [&t](const Vector3& p) { t.SetLocalPosition(p); };
}
auto LocalScaleGetter(Transform& t) {
    return [&t] { return t.localScale(); };
}
auto LocalScaleSetter(Transform& t) {
    return [&t](const Vector3& s) { t.SetLocalScale(s); };
}
auto LocalRotationGetter(Transform& t) {
    return [&t] { return t.localRotation(); };
}
auto LocalRotationSetter(Transform& t) {
    return [&t](const Quaternion& q) { t.SetLocalRotation(q); };
}

} // namespace

// The punch is an offset from the local position, so it is measured along the parent's axes.
Tween Tweens::PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato,
                            float elasticity) {
    return Punch(transform.gameObject(), LocalPositionGetter(transform), LocalPositionSetter(transform),
                 punch, duration, vibrato, elasticity);
}

// The offset is added to the scale, not multiplied: a scale of 2 with an offset of 0.5 becomes
// 2.5.
Tween Tweens::PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                         float elasticity) {
    return Punch(transform.gameObject(), LocalScaleGetter(transform), LocalScaleSetter(transform), punch,
                 duration, vibrato, elasticity);
}

// The value is a Quaternion but the offset is a Vector3 of degrees;
// TweenValue<Quaternion>::ApplyOffset converts it and composes it on the right, so the punch turns
// about the object's own axes.
Tween Tweens::PunchRotation(Transform& transform, const Vector3& punchDegrees, float duration, int vibrato,
                            float elasticity) {
    return Punch(transform.gameObject(), LocalRotationGetter(transform), LocalRotationSetter(transform),
                 punchDegrees, duration, vibrato, elasticity);
}

Tween Tweens::ShakePosition(Transform& transform, const Vector3& strength, float duration, int vibrato,
                            float randomness, bool fadeOut) {
    return Shake(transform.gameObject(), LocalPositionGetter(transform), LocalPositionSetter(transform),
                 strength, duration, vibrato, randomness, fadeOut);
}

// One strength applies to each axis, z included: 0.5 becomes (0.5, 0.5, 0.5). Use the Vector3
// version with a zero component to leave an axis still.
Tween Tweens::ShakePosition(Transform& transform, float strength, float duration, int vibrato,
                            float randomness, bool fadeOut) {
    return ShakePosition(transform, Vector3(strength), duration, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& transform, const Vector3& strength, float duration, int vibrato,
                         float randomness, bool fadeOut) {
    return Shake(transform.gameObject(), LocalScaleGetter(transform), LocalScaleSetter(transform), strength,
                 duration, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& transform, float strength, float duration, int vibrato, float randomness,
                         bool fadeOut) {
    return ShakeScale(transform, Vector3(strength), duration, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& transform, const Vector3& strengthDegrees, float duration, int vibrato,
                            float randomness, bool fadeOut) {
    return Shake(transform.gameObject(), LocalRotationGetter(transform), LocalRotationSetter(transform),
                 strengthDegrees, duration, vibrato, randomness, fadeOut);
}

// The same number of degrees is used for x, y and z, so 10 means a strength of (10, 10, 10).
Tween Tweens::ShakeRotation(Transform& transform, float strengthDegrees, float duration, int vibrato,
                            float randomness, bool fadeOut) {
    return ShakeRotation(transform, Vector3(strengthDegrees), duration, vibrato, randomness, fadeOut);
}

// ---------------------------------------------------------------- killing

int Tweens::KillTarget(Object& target, bool complete) {
    return Manager().KillTarget(target, complete);
}

// The shortcuts above pass the game object, not the Transform, so that is the object to look for.
// This reaches every tween bound to the game object, including those that do not move this
// transform.
int Tweens::KillTarget(Transform& transform, bool complete) {
    return Manager().KillTarget(transform.gameObject(), complete);
}

// Number and text ids are matched separately: killing id 7 does not touch a tween whose id is the
// text "7".
int Tweens::KillById(int64_t id, bool complete) {
    return Manager().KillById(id, complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
    return Manager().KillById(id, complete);
}

} // namespace engine
