/*
 * Build and BuildIcon put together a model tree from ModelKit parts and hand back its root. The
 * component half works on m_element and m_badge, both set from outside, and runs one way: m_shown
 * starts true, Start or Update calls Hide, and Hide clears it. Nothing here sets it again, so a
 * badge once hidden stays hidden.
 */
#include "game/content/PasteBadge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/tween/Tweens.h"
#include "game/content/Bobbing.h"
#include "game/content/ContentMaterials.h"
#include "game/content/ModelKit.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"

namespace game {

namespace {

using engine::MeshFactory;
using engine::Vector3;

constexpr float kHideDuration = 0.25f;

void ToothIcon(engine::Transform* icon) {
    auto enamel = ContentMaterials::Glossy(0xffffff, 0.35f);
    ModelKit::Part("Crown", icon, MeshFactory::RoundedBox({0.42f, 0.3f, 0.14f}, 0.12f, 3), enamel,
                   {0, 0.06f, 0});
    // side takes the values -1 and 1, and both the offset and the tilt are multiplied by it, so
    // the two roots mirror each other.
    for (int side = -1; side <= 1; side += 2)
        ModelKit::Part("Root", icon, MeshFactory::Capsule(0.075f, 0.3f, 10, 4), enamel,
                       {static_cast<float>(side) * 0.11f, -0.13f, 0},
                       {0, 0, static_cast<float>(side) * 12.0f});
}

void DropIcon(engine::Transform* icon) {
    auto slime = ContentMaterials::Glossy(0x8fe04a, 0.45f);
    ModelKit::Part("Bulb", icon, MeshFactory::Sphere(0.17f, 18, 12), slime, {0, -0.08f, 0}, {}, {1, 1, 0.6f});
    ModelKit::Part("Tip", icon, MeshFactory::Cone(0.165f, 0.26f, 18), slime, {0, 0.13f, 0}, {}, {1, 1, 0.6f});
    // The bulb is flattened to 0.6 in z, which puts its surface near z 0.092 at this spot; centred
    // at 0.09, about half of the highlight sticks out.
    ModelKit::Part("Shine", icon, MeshFactory::Sphere(0.04f, 8, 6), ContentMaterials::Unlit(0xf4ffd8),
                   {-0.06f, -0.04f, 0.09f});
}

} // namespace

engine::Transform* PasteBadge::BuildIcon(engine::Transform* parent, bool white, const Vector3& position,
                                         float scale) {
    engine::Transform* icon =
        &ModelKit::Node(white ? "ToothIcon" : "DropIcon", parent, position, {}, Vector3(scale))->transform();
    if (white)
        ToothIcon(icon);
    else
        DropIcon(icon);
    return icon;
}

engine::Transform* PasteBadge::Build(engine::Transform* parent, bool white, const Vector3& position,
                                     float scale) {
    engine::Transform* badge =
        &ModelKit::Node("PasteBadge", parent, position, {}, engine::Vector3(scale))->transform();
    // The backward tilt sits on Face, so the root that bobs and gets scaled keeps straight axes.
    engine::Transform* face = &ModelKit::Node("Face", badge, {}, {-15, 0, 0})->transform();
    ModelKit::Part("Disc", face, MeshFactory::Cylinder(0.42f, 0.1f, 28),
                   ContentMaterials::Glossy(white ? 0x3f8fff : 0x6a3fa8, 0.4f), {}, {90, 0, 0});
    ModelKit::Part("Rim", face, MeshFactory::Torus(0.42f, 0.05f, 28, 8),
                   ContentMaterials::Glossy(white ? 0xffffff : 0xb8f06a, 0.3f), {}, {90, 0, 0});
    // The disc's front is at z 0.05, so an icon centred at 0.1 stands out from it.
    BuildIcon(face, white, {0, 0, 0.1f}, 1.0f);
    auto* bob = badge->gameObject().AddComponent<Bobbing>();
    bob->height = 0.12f;
    bob->period = 1.4f;
    return badge;
}

// The parents are looked up once, so the head must already hang under its Level when Start runs.
void PasteBadge::Start() {
    // Only heads on a track need the hint.
    if (!gameObject().GetComponentInParent<Level>())
        Hide(false);
}

void PasteBadge::Update() {
    if (!m_shown || !m_element)
        return;
    // A finished head gets the shrinking exit; one that merely stops accepting paste loses its
    // badge at once.
    if (m_element->BrushComplete() || !m_element->canUseTeethPaste)
        Hide(m_element->BrushComplete());
}

void PasteBadge::Hide(bool animated) {
    if (!m_shown)
        return;
    // Cleared before the badge is tested, so Update stops polling even when m_badge is null.
    m_shown = false;
    if (!m_badge)
        return;
    if (animated) {
        // The callback captures the badge's object rather than this component, and switches it off
        // once the scale has reached zero.
        engine::GameObject* badge = &m_badge->gameObject();
        m_hide = engine::Tweens::Scale(*m_badge, 0.0f, kHideDuration).OnComplete([badge] {
            badge->SetActive(false);
        });
    } else {
        m_badge->gameObject().SetActive(false);
    }
}

} // namespace game
