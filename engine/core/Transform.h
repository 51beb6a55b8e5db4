// Position, rotation and scale of a game object, relative to its parent, and the hierarchy itself.
// World matrices are cached and recomputed lazily when the object or an ancestor moves.
// Units: world units; Euler angles in degrees.
#pragma once

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return m_gameObject; }

    // Hierarchy. Reparenting keeps the world pose when worldPositionStays is true.
    Transform* parent() const { return m_parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const { return m_children.size(); }
    Transform* GetChild(size_t index) const { return m_children.at(index); }
    const std::vector<Transform*>& children() const { return m_children; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(m_parent ? m_parent->m_children.size() : 0)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;

    // Local pose.
    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return math::EulerAngles(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    // Turns +z toward the target point with the given up.
    void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});

    // Bumped whenever the world matrix of this transform may have changed.
    uint32_t version() const { return m_version; }

    // Unlinks from the parent without any callbacks (the object is being deleted).
    void DetachForDeletion();

private:
    void MarkDirty();

    GameObject& m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1.0f};
    mutable Matrix4 m_world{1.0f};
    mutable bool m_dirty = true;
    // The world rotation, cached like the matrix (kept apart: it is exact, not read back from it).
    mutable Quaternion m_worldRotation{1, 0, 0, 0};
    mutable bool m_rotationDirty = true;
    uint32_t m_version = 0;
};

} // namespace engine
