// Tweens: animate a value from where it is when the tween starts to an end value over a duration, with
// an ease. This facade is where every tween is created; it hands back a handle (Tween, TweenSequence)
// for options and controls. Times are seconds (scaled game time unless SetUpdate(true)), positions world
// units, angles degrees.
//
// Contract
// - A tween plays from the first tween phase after its creation (see TweenManager.h). It reads its start
//   value when it starts, after its delay, not when it is created.
// - A tween bound to a target object (every shortcut binds the object it animates; To takes one) dies
//   silently, without callbacks, once that object is destroyed, so getters and setters may capture the
//   target by reference. Without a target the caller keeps what the getter and setter touch alive.
// - Kill stops a tween where it is; Complete jumps to the end. Handles stay safe after the tween ended.
// - Punches and shakes always end exactly on their start value.
//
// Adding a shortcut in another module takes three lines: bind the target and pass a getter, a setter,
// the end value and the duration. For example a fade of a UI image:
//
//     inline Tween Fade(Image& image, float alpha, float duration) {
//         return Tweens::To(image, [&image] { return image.color().a; },
//                           [&image](float a) { Color c = image.color(); c.a = a; image.SetColor(c); },
//                           alpha, duration);
//     }
//
// The value type comes from the getter's return type: float, Vector2, Vector3, Vector4, Color or
// Quaternion (slerp). Punch and Shake take the same getter and setter (float, Vector2, Vector3, and
// Quaternion with a Euler-degree offset).
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/OffsetTweenCore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueTweenCore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// How a rotation tween given Euler angles travels.
enum class RotateMode {
    // The shortest way to the end orientation (0 -> 360 does not move).
    Shortest,
    // Each Euler angle counts from the current reading to the given number, so 0 -> 360 is a full turn
    // (and so is a relative 360).
    Euler,
};

class Tweens {
public:
    template <typename Getter>
    using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;
    template <typename Getter>
    using OffsetOf = typename TweenValue<ValueOf<Getter>>::Offset;

    // ---------------------------------------------------------------- generic

    // Tweens the value read by `getter` and written by `setter` to `end` over `duration` seconds.
    template <typename Getter, typename Setter>
    static Tween To(Object& target, Getter getter, Setter setter, const ValueOf<Getter>& end,
                    float duration) {
        return Add(MakeValue(std::move(getter), std::move(setter), end, duration), &target);
    }
    // The same without a target: the caller keeps what getter and setter touch alive.
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, const ValueOf<Getter>& end, float duration) {
        return Add(MakeValue(std::move(getter), std::move(setter), end, duration), nullptr);
    }

    // Swings the value around its start: `punch` is the largest excursion, `vibrato` the number of swings
    // over the duration, `elasticity` (0..1) how far each swing goes past the start on the way back.
    template <typename Getter, typename Setter>
    static Tween Punch(Object& target, Getter getter, Setter setter, const OffsetOf<Getter>& punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f) {
        using T = ValueOf<Getter>;
        OffsetPath path = OffsetPath::Punch(TweenValue<T>::ToVector3(punch), vibrato, elasticity);
        return Add(MakeOffset(std::move(getter), std::move(setter), std::move(path), duration), &target);
    }

    // Random offsets of at most `strength`, `vibrato` of them over the duration, each turning by at most
    // `randomness` degrees from the way back across the start; with `fadeOut` they shrink to nothing.
    // Draws from TweenManager::random(), so runs repeat.
    template <typename Getter, typename Setter>
    static Tween Shake(Object& target, Getter getter, Setter setter, const OffsetOf<Getter>& strength,
                       float duration, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true) {
        using T = ValueOf<Getter>;
        OffsetPath path = OffsetPath::Shake(TweenValue<T>::ToVector3(strength), vibrato, randomness, fadeOut,
                                            Manager().random());
        return Add(MakeOffset(std::move(getter), std::move(setter), std::move(path), duration), &target);
    }

    // An empty sequence, playing; fill it at once (see TweenSequence.h).
    static TweenSequence CreateSequence();
    // Calls `callback` after `delay` seconds (real time when `unscaled`). Kill the handle to cancel.
    static TweenSequence DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    // ---------------------------------------------------------------- transform shortcuts
    // All bind the transform's game object as target. Move / Rotate work in world space, Local* in the
    // parent's space; Scale is the local scale; punches and shakes work on the local values.

    static Tween Move(Transform& transform, const Vector3& to, float duration);
    static Tween MoveX(Transform& transform, float x, float duration);
    static Tween MoveY(Transform& transform, float y, float duration);
    static Tween MoveZ(Transform& transform, float z, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform& transform, float x, float duration);
    static Tween LocalMoveY(Transform& transform, float y, float duration);
    static Tween LocalMoveZ(Transform& transform, float z, float duration);

    static Tween Scale(Transform& transform, const Vector3& to, float duration);
    static Tween Scale(Transform& transform, float uniform, float duration);

    // Euler angles in degrees (relative: turned by them); quaternions by the shortest arc.
    static Tween Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(Transform& transform, const Quaternion& to, float duration);
    static Tween LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, const Quaternion& to, float duration);
    // Turns +z toward `worldPoint` (with `up` as world up), the end orientation taken at creation.
    static Tween LookAt(Transform& transform, const Vector3& worldPoint, float duration,
                        const Vector3& up = {0.0f, 1.0f, 0.0f});

    static Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // `punchDegrees` are Euler angles.
    static Tween PunchRotation(Transform& transform, const Vector3& punchDegrees, float duration,
                               int vibrato = 10, float elasticity = 1.0f);

    static Tween ShakePosition(Transform& transform, const Vector3& strength, float duration,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float strength, float duration, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, const Vector3& strength, float duration, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float strength, float duration, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    // `strengthDegrees` are Euler angles.
    static Tween ShakeRotation(Transform& transform, const Vector3& strengthDegrees, float duration,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float strengthDegrees, float duration, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // ---------------------------------------------------------------- killing

    // Kills the tweens bound to `target` (for a transform: bound to its game object).
    static int KillTarget(Object& target, bool complete = false);
    static int KillTarget(Transform& transform, bool complete = false);
    static int KillById(int64_t id, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);

    // The current runtime's manager.
    static TweenManager& Manager();

private:
    template <typename Getter, typename Setter>
    static std::unique_ptr<TweenCore> MakeValue(Getter getter, Setter setter, const ValueOf<Getter>& end,
                                                float duration) {
        using T = ValueOf<Getter>;
        static_assert(std::is_invocable_v<Setter&, const T&>,
                      "the setter must accept the getter's value type");
        return std::make_unique<ValueTweenCore<T>>(std::move(getter), std::move(setter), end, duration);
    }
    template <typename Getter, typename Setter>
    static std::unique_ptr<TweenCore> MakeOffset(Getter getter, Setter setter, OffsetPath path,
                                                 float duration) {
        using T = ValueOf<Getter>;
        static_assert(std::is_invocable_v<Setter&, const T&>,
                      "the setter must accept the getter's value type");
        return std::make_unique<OffsetTweenCore<T>>(std::move(getter), std::move(setter), std::move(path),
                                                    duration);
    }
    static Tween Add(std::unique_ptr<TweenCore> core, Object* target);
};

} // namespace engine
