/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters store local
 * values and mark the subtree dirty; world getters then recompute through the parents and cache
 * the result. World setters convert into the parent's space and go through the local setters, so a
 * change made either way invalidates the same caches.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Transform::MarkDirty() {
    ++m_version;
    // A dirty transform always has dirty descendants, so the walk can stop at the first one whose
    // matrix and rotation are both dirty.
    if (m_dirty && m_rotationDirty)
        return;
    // Reading a world value refreshes the ancestors first, so a clean child never sits under a
    // dirty parent. Any new code that clears a flag must keep this, or the early stop above would
    // leave stale descendants.
    m_dirty = true;
    m_rotationDirty = true;
    for (Transform* child : m_children)
        child->MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent)
        return;
    assert((!newParent || !newParent->IsChildOf(*this)) && "a transform cannot become its own descendant");
    // The world pose must be read before unlinking, while the old parent still contributes to it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    m_parent = newParent;
    if (m_parent)
        m_parent->m_children.push_back(this);
    m_gameObject.OnParentChanged();

    // Clearing both flags forces MarkDirty past its early stop, so the children are visited under
    // the new parent.
    m_dirty = false;
    m_rotationDirty = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = m_parent ? m_parent->lossyScale() : Vector3(1.0f);
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. On an axis where the
        // parent's scale is 0 no quotient exists, so the world value is kept.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
}

void Transform::DetachForDeletion() {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        m_parent = nullptr;
    }
}

// "Arm/Hand" looks for a child Arm, then for Hand among its children. The first match in sibling
// order wins at each level, without trying a later child of the same name. An empty path gives
// this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->m_gameObject.name() == part) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent)
        return 0;
    auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after removal, so the index counts among the other siblings: with three children,
    // SetAsLastSibling passes 3, which becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

// A transform counts as a child of itself, which lets the assertion in SetParent reject
// self-parenting too.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor)
            return true;
    return false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    m_localRotation = q;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (m_dirty) {
        // Read right to left: a point is scaled, rotated, moved, and then taken through the
        // parent's matrix.
        Matrix4 local = glm::translate(Matrix4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                        glm::scale(Matrix4(1.0f), m_localScale);
        m_world = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_dirty = false;
    }
    return m_world;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    if (m_rotationDirty) {
        m_worldRotation = m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
        m_rotationDirty = false;
    }
    return m_worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local part is the parent's inverse times the
    // wanted rotation.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales per axis and ignores rotations between levels, so it is approximate when a
    // rotated child sits under a non-uniform scale.
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // TransformDirection rotates without scaling, so a Self move covers the same world distance
    // whatever the object's scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    SetRotation(math::LookRotation(target - position(), worldUp));
}

} // namespace engine
