/*
 * Builds the showcase scene in code, from the sky down to the buttons. Small helpers make the
 * models and interface pieces, and Build places them and hands the moving ones to a
 * ShowcaseDirector, which animates them and answers the buttons. The lane runs towards negative z,
 * away from the camera, so faces are modelled on the positive z side. Pieces of one model are
 * children of one transform, which lets the director move the whole by that transform alone.
 */
#include "app/ShowcaseScene.h"

#include "app/ShowcaseDirector.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

using namespace engine;

namespace app {

namespace {

const Color kInk = Color::FromHex(0x2A1F4A);

std::shared_ptr<Material> Toon(unsigned hex) {
    return Material::Create(ShaderKind::ToonLit, Color::FromHex(hex));
}

// The position is relative to the parent; without a parent it is the place in the scene.
GameObject* Model(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const Vector3& position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
}

// The returned transform is the parent of all the face parts, so punching its scale squashes the
// whole face together. The monster flag changes the skin colour and adds the horns.
Transform* Head(const Vector3& position, bool monster) {
    GameObject* head =
        Model("Head", MeshFactory::Sphere(1.2f, 32, 24), Toon(monster ? 0xb8f2a0 : 0xffc4a8), position);
    head->AddComponent<BlobShadow>()->radius = 1.4f;
    Transform* t = &head->transform();
    for (int side = -1; side <= 1; side += 2) {
        // The two passes give x -0.42 and 0.42, and the horns below, at 1.4 times that, stand at
        // -0.588 and 0.588 with opposite tilts.
        float x = static_cast<float>(side) * 0.42f;
        Model("Eye", MeshFactory::Sphere(0.3f), Toon(0xffffff), {x, 0.35f, 1.0f}, t);
        // The pupil's centre lies 0.27 in front of the eye's; at the same centre the smaller ball
        // would be hidden inside the eye.
        Model("Pupil", MeshFactory::Sphere(0.14f), Toon(0x3b2e5a), {x, 0.38f, 1.27f}, t);
        if (monster)
            Model("Horn", MeshFactory::Cone(0.22f, 0.6f), Toon(0xffe08a), {x * 1.4f, 1.15f, 0.1f}, t)
                ->transform()
                .SetLocalEulerAngles({0, 0, static_cast<float>(side) * -20.0f});
    }
    // The quarter turn about z lays the capsule's y axis along x, across the face.
    Model("Mouth", MeshFactory::Capsule(0.22f, 0.9f), Toon(0x9e3b5a), {0, -0.38f, 1.02f}, t)
        ->transform()
        .SetLocalEulerAngles({0, 0, 90});
    // The teeth stand at x -0.24, -0.08, 0.08 and 0.24, centred on the mouth. Each is 0.15 wide
    // with a step of 0.16, which leaves a gap of 0.01.
    for (int k = 0; k < 4; ++k)
        Model("Tooth", MeshFactory::RoundedBox({0.15f, 0.16f, 0.1f}, 0.04f), Toon(0xfffbea),
              {-0.24f + static_cast<float>(k) * 0.16f, -0.27f, 1.18f}, t);
    return t;
}

// The handle reaches back towards the camera and the brush head points down the lane. All parts
// hang on the returned transform, whose local position and rotation the director animates.
Transform* Brush() {
    GameObject* brush = GameObject::Create("Brush");
    brush->transform().SetPosition({0, 1.1f, 0.6f});
    brush->AddComponent<BlobShadow>()->radius = 0.6f;
    Transform* b = &brush->transform();
    Model("Handle", MeshFactory::RoundedBox({0.5f, 0.3f, 2.2f}, 0.14f), Toon(0x7fb8ff), {0, 0, 1.2f}, b);
    Model("Neck", MeshFactory::RoundedBox({0.3f, 0.2f, 0.7f}, 0.09f), Toon(0xffffff), {0, 0, -0.1f}, b);
    Model("BrushHead", MeshFactory::RoundedBox({0.5f, 0.2f, 0.8f}, 0.08f), Toon(0x7fb8ff), {0, 0, -0.75f}, b);
    // Twelve bristles in a 3 by 4 grid: x runs from -0.14 to 0.14 and z from -1.02 to -0.51, under
    // the brush head centred at z -0.75.
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 4; ++z)
            Model("Bristle", MeshFactory::Cylinder(0.06f, 0.3f, 12), Toon(0xe8f7ff),
                  {-0.14f + static_cast<float>(x) * 0.14f, -0.22f, -1.02f + static_cast<float>(z) * 0.17f},
                  b);
    Model("Paste", MeshFactory::Capsule(0.16f, 0.7f), Toon(0xfafcff), {0, -0.45f, -0.75f}, b)
        ->transform()
        .SetLocalEulerAngles({90, 0, 0});
    return b;
}

// The text also serves as the object's name. The label fills its parent, so callers set its place
// and size through the parent.
Text* Label(RectTransform* parent, const std::string& value, float size) {
    Text* text = RectTransform::Create(value, parent)->gameObject().AddComponent<Text>();
    text->rectTransform().StretchToParent();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    text->SetOutlineColor(kInk);
    // Outline and shadow grow with the font: size 150 gets an outline of 13.5 and a shadow 12
    // lower.
    text->SetOutlineWidth(size * 0.09f);
    text->SetShadowColor({0.1f, 0.05f, 0.25f, 0.45f});
    text->SetShadowOffset({0, -size * 0.08f});
    // The label covers its parent, so on a button it must not be a pointer target itself.
    text->SetRaycastTarget(false);
    return text;
}

Image* Panel(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
             Color color) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place(anchor, position, size);
    Image* image = rt->gameObject().AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Button* MakeButton(const std::string& name, RectTransform* parent, Vector2 position, unsigned hex,
                   const std::string& label) {
    Image* face = Panel(name, parent, {0.5f, 0.0f}, position, {420, 190}, Color::FromHex(hex));
    face->SetCornerRadius(60);
    face->SetBottomEdge(24);
    face->SetTopHighlight(0.3f);
    face->SetOutlineWidth(7);
    face->SetOutlineColor(kInk);
    Button* button = face->gameObject().AddComponent<Button>();
    RectTransform* area = RectTransform::Create("Label", &face->rectTransform());
    // The inset of 24 matches the bottom edge set on the face above, so the two have to change
    // together.
    area->StretchToParent(0, 24, 0, 0);
    Label(area, label, 80);
    return button;
}

} // namespace

// Nothing is built here: the scene manager gets Build as the function for scene 0.
void ShowcaseScene::Register(Runtime& runtime) {
    runtime.sceneManager().Register(0, "Showcase", &Build);
}

// The director is created before most of the objects and its fields are filled in as they appear.
// All of them have to be set before its Start runs, because the endless tweens are set up only
// there.
void ShowcaseScene::Build() {
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    sky->SetColor("_SkyColor1", Color::FromHex(0x7ec8ff));
    sky->SetColor("_SkyColor2", Color::FromHex(0xc9e8ff));
    sky->SetColor("_SkyColor3", Color::FromHex(0xffe1ef));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetFog(true);
    // The fog has the same colour as _SkyColor3, so the far end of the lane fades into a tone of
    // the sky; change both together.
    RenderSettings::SetFogColor(Color::FromHex(0xffe1ef));
    RenderSettings::SetFogDistances(25.0f, 70.0f);

    GameObject::Create("Sun")->AddComponent<Light>()->SetDirection({0.45f, -0.8f, -0.4f});
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 4.2f, 5.5f});
    cameraObject->transform().LookAt({0, 1.4f, -5});
    cameraObject->AddComponent<Camera>();

    // The lane with raised borders.
    Model("Track", MeshFactory::Plane({6, 80}), Toon(0xa8e6cf), {0, 0, -30});
    // The borders are 0.6 wide and centred at x 3.3 either side, so their inner edges meet the
    // track's at 3.0. At y 0.25 and 0.5 high they rest on the ground.
    for (int side = -1; side <= 1; side += 2)
        Model("Border", MeshFactory::RoundedBox({0.6f, 0.5f, 80}, 0.2f), Toon(0xffd3b6),
              {static_cast<float>(side) * 3.3f, 0.25f, -30});

    GameObject* directorObject = GameObject::Create("Showcase");
    ShowcaseDirector* director = directorObject->AddComponent<ShowcaseDirector>();
    // Heads alternate sides and kinds, 6 apart: number 0 is plain at x -1.4, z -4, number 1 is a
    // monster at x 1.4, z -10, and the last is at z -22. The order in the list is the order of
    // bouncing.
    for (int i = 0; i < 4; ++i)
        director->heads.push_back(
            Head({i % 2 == 0 ? -1.4f : 1.4f, 1.25f, -4.0f - static_cast<float>(i) * 6.0f}, i % 2 == 1));
    director->brush = Brush();
    // The torus lies in its own xz plane, so it stands on edge under a pivot that spins about y: a coin
    // turning on the spot (spinning the flat torus itself about y would show no motion at all).
    GameObject* ringPivot = GameObject::Create("Ring");
    ringPivot->transform().SetPosition({1.35f, 2.0f, -1.0f});
    Model("RingBody", MeshFactory::Torus(0.45f, 0.12f), Toon(0xff9ecf), {0, 0, 0}, &ringPivot->transform())
        ->transform()
        .SetLocalEulerAngles({90, 0, 0});
    // The director gets the pivot rather than the torus, as its tween on the local rotation would
    // otherwise work against the tilt that stands the torus up.
    director->ring = &ringPivot->transform();

    GameObject* sparkleObject = GameObject::Create("Confetti");
    sparkleObject->transform().SetPosition({0, 1.5f, -2.0f});
    ParticleSystem* confetti = sparkleObject->AddComponent<ParticleSystem>();
    // With no loop, no start on awake and a rate of 0, the particles come only from the Emit call
    // in Burst.
    confetti->loop = false;
    confetti->playOnAwake = false;
    confetti->rateOverTime = 0.0f;
    confetti->shapeAngle = 60.0f;
    confetti->startLifetime = {1.0f, 1.6f};
    confetti->startSpeed = {3.0f, 6.0f};
    confetti->startSize = {0.15f, 0.3f};
    confetti->startColor = {Color::FromHex(0xff8fc7), Color::FromHex(0x8fe3ff)};
    confetti->gravity = {0, -6.0f, 0};
    confetti->sprite = ParticleSprite::Star;
    confetti->sizeEnd = 0.4f;
    director->confetti = confetti;

    // The interface: title, a burst counter and two buttons.
    EventSystem::Create();
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* root = &canvas->rectTransform();
    RectTransform* title = RectTransform::Create("Title", root);
    title->Place({0.5f, 1.0f}, {0, -160}, {1000, 220});
    Label(title, "FOAM LANE", 150);
    RectTransform* subtitle = RectTransform::Create("Subtitle", root);
    subtitle->Place({0.5f, 1.0f}, {0, -330}, {1000, 90});
    Label(subtitle, "ENGINE SHOWCASE", 60);

    Image* pill = Panel("Counter", root, {1.0f, 1.0f}, {-40, -460}, {300, 110}, {0.12f, 0.1f, 0.3f, 0.55f});
    // Half of the height of 110, which makes the ends full half circles.
    pill->SetCornerRadius(55);
    // At 130 the gem is taller than the pill and stands out by 10 above and below.
    Image* gem = Panel("Gem", &pill->rectTransform(), {0.0f, 0.5f}, {-10, 0}, {130, 130}, {1, 1, 1, 1});
    gem->SetSprite(IconFactory::Get(Icon::Gem));
    gem->SetRaycastTarget(false);
    RectTransform* amount = RectTransform::Create("Amount", &pill->rectTransform());
    amount->Place({1.0f, 0.5f}, {-30, 0}, {160, 110});
    // The starting text is replaced when the director's Start shows its own count.
    director->counter = Label(amount, "0", 72);

    // The buttons are 420 wide and centred at -230 and 230, which leaves 40 between them.
    Button* burst = MakeButton("BurstButton", root, {-230, 170}, 0x5BD84A, "BURST");
    burst->onClick.Add<&ShowcaseDirector::Burst>(director);
    Button* spin = MakeButton("SpinButton", root, {230, 170}, 0xFF8FC7, "SPIN");
    spin->onClick.Add<&ShowcaseDirector::Spin>(director);
}

} // namespace app
