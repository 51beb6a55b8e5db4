/*
 * Builds the bar's widgets in code and moves a progress value between 0 and 1 through them.
 * SetInstantInitValue reads the saved value and puts the target one step further; AnimateGauge
 * then runs a coroutine that tweens the fill width and the value together, writes the outcome back
 * to the game data and raises the event. SetInstantInitValue has to come first, because
 * AnimateGauge plays toward whatever target it left. Alongside, ShowPreview and UpdatePreview
 * choose between a flat icon and the picture of a separate 3D stage, whose life follows that of
 * this component.
 */
#include "game/Scene/MainScene/UI/ItemUnlockGauge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Scene/MainScene/UI/ItemPreviewIcon.h"
#include "game/Scene/MainScene/UI/ItemPreviewStage.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Vector2 kGaugeSize{860.0f, 200.0f};
// The fill is progression x 100 layout units wide inside an area stretched to the track's width.
constexpr float kTrackWidth = 560.0f;
constexpr float kTrackHeight = 70.0f;
// SetFill, the fill tween and the area's scale in Create all share this unit. With a 560 wide
// track the scale is 5.6, so a progression of 0.25 is a width of 25 and covers 140 layout units.
constexpr float kFillUnits = 100.0f;
// The item in the disc faces the player and sways a little either side.
constexpr float kSwayDegrees = 22.0f;
// Radians per second inside the sine, so one full sway takes 2 pi / 1.3, about 4.8 seconds.
constexpr float kSwaySpeed = 1.3f;

// An image that lets pointer hits through, so the gauge's decoration can't take clicks from what
// lies under it.
engine::Image* Deco(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, Color color) {
    engine::Image* image = UIFactory::Image(name, parent, anchor, position, size, color);
    image->SetRaycastTarget(false);
    return image;
}

} // namespace

// The component is added before its widgets exist. ShowPreview returns early while it has no
// content or no picture, and the other methods test their pointers, so a callback that arrives
// during the build finds nothing to do.
ItemUnlockGauge* ItemUnlockGauge::Create(RectTransform* parent, Vector2 anchor, Vector2 position) {
    RectTransform* root = UIFactory::Rect("ItemUnlockGauge", parent, anchor, position, kGaugeSize);
    auto* gauge = root->gameObject().AddComponent<ItemUnlockGauge>();
    gauge->m_parentRectTfm = root;

    engine::Image* plate = Deco("Plate", root, {0.5f, 0.5f}, {0.0f, 0.0f}, kGaugeSize, UIFactory::Ink(0.6f));
    plate->SetCornerRadius(60.0f);

    UIFactory::Label("Caption", root, {0.0f, 1.0f}, {40.0f, -8.0f}, {520.0f, 60.0f}, "NEXT ITEM", 50.0f,
                     Color::FromHex(UIFactory::kCream))
        ->SetAlignment(engine::TextAnchor::MiddleLeft);

    // Track, fill and its highlight.
    engine::Image* track =
        Deco("Track", root, {0.0f, 0.0f}, {40.0f, 36.0f}, {kTrackWidth, kTrackHeight}, UIFactory::Ink(0.85f));
    track->SetCornerRadius(kTrackHeight * 0.5f);
    track->SetOutlineWidth(6.0f);
    track->SetOutlineColor(Color::FromHex(UIFactory::kCream));
    RectTransform* fillArea = UIFactory::Rect("FillArea", &track->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.0f},
                                              {kFillUnits, kTrackHeight});
    // Only x is stretched, and the fill and its highlight inherit it. Anything that must keep its
    // proportions, such as the percent label, hangs on the track instead.
    fillArea->transform().SetLocalScale({kTrackWidth / kFillUnits, 1.0f, 1.0f});
    engine::Image* fill = Deco("Fill", fillArea, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, kTrackHeight},
                               Color::FromHex(UIFactory::kGreen));
    gauge->m_gaugeRectTfm = &fill->rectTransform();
    engine::Image* inner = Deco("InnerGauge", &fill->rectTransform(), {0.5f, 1.0f}, {0.0f, -8.0f},
                                {0.0f, kTrackHeight * 0.35f}, Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Anchored to both ends of the fill's top edge with no extra width, the highlight follows the
    // fill's width without a tween of its own. It starts at alpha 0 and is faded in by
    // GaugeSequence.
    inner->rectTransform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    inner->rectTransform().SetSizeDelta({0.0f, kTrackHeight * 0.3f});
    gauge->m_innerGaugeRawImg = inner;
    gauge->m_completionPercentTxt =
        UIFactory::Label("Percent", &track->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                         {kTrackWidth, kTrackHeight}, "0%", 54.0f, Color::FromHex(UIFactory::kCream));

    // The reward's picture in a disc on the right, with a padlock until the gauge completes.
    engine::Image* disc = Deco("PreviewDisc", root, {1.0f, 0.5f}, {-30.0f, 0.0f}, {180.0f, 180.0f},
                               Color::FromHex(UIFactory::kSky));
    disc->SetCornerRadius(90.0f);
    disc->SetOutlineWidth(8.0f);
    disc->SetOutlineColor(UIFactory::Ink());
    RectTransform* discRect = &disc->rectTransform();
    gauge->m_perviewImg = Deco("Preview", discRect, {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f},
                               Color(1.0f, 1.0f, 1.0f, 1.0f));
    gauge->m_perviewImg->SetPreserveAspect(true);
    gauge->m_previewPicture =
        UIFactory::Rect("Preview3D", discRect, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 160.0f})
            ->gameObject()
            .AddComponent<engine::RawImage>();
    gauge->m_previewPicture->SetRaycastTarget(false);
    // Stays off until UpdatePreview gets a texture name other than 0; until then the icon fills
    // the disc.
    gauge->m_previewPicture->gameObject().SetActive(false);

    engine::Image* lock = Deco("Padlock", discRect, {1.0f, 0.0f}, {20.0f, -10.0f}, {80.0f, 80.0f},
                               Color(1.0f, 1.0f, 1.0f, 1.0f));
    lock->SetSprite(engine::IconFactory::Get(engine::Icon::Padlock));
    // The sequence swaps two lists: what goes here shows while the bar is filling, what goes in
    // m_completedGOArray shows after it completes. A new widget for either state only has to join
    // the right list.
    gauge->m_notCompleteGOArray.push_back(&lock->gameObject());
    engine::Image* check =
        Deco("Check", discRect, {1.0f, 0.0f}, {20.0f, -10.0f}, {90.0f, 90.0f}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    check->SetSprite(engine::IconFactory::Get(engine::Icon::Check));
    gauge->m_completedGOArray.push_back(&check->gameObject());
    engine::Text* done = UIFactory::Label("Unlocked", root, {0.0f, 1.0f}, {310.0f, -8.0f}, {300.0f, 60.0f},
                                          "UNLOCKED!", 50.0f, Color::FromHex(UIFactory::kYellow));
    done->SetAlignment(engine::TextAnchor::MiddleLeft);
    gauge->m_completedGOArray.push_back(&done->gameObject());

    UIParticleBurst::Look burst;
    burst.count = 12;
    burst.distance = 260.0f;
    gauge->m_completePS = UIParticleBurst::Create(discRect, burst);

    gauge->SetFill(0.0f);
    gauge->ShowPercent(0.0f, false);
    for (engine::GameObject* go : gauge->m_completedGOArray)
        go->SetActive(false);
    return gauge;
}

// A previous win panel may have left the gauge mid-animation or in its completed look, so
// everything the sequence touches is put back here: highlight, padlock, check mark and the punched
// scale.
void ItemUnlockGauge::SetInstantInitValue(const UnlockableContent* preview) {
    StopAnimation();
    if (m_perviewImg) {
        m_perviewImg->gameObject().SetActive(true);
        m_perviewImg->SetSprite(engine::IconFactory::Get(ItemPreviewIcon::IconOf(preview)));
        m_perviewImg->SetColor(ItemPreviewIcon::TintOf(preview));
    }
    // Kept as a plain pointer so that OnEnable can show the same item again; the content must
    // outlive the gauge or be replaced by another call.
    m_previewContent = preview;
    ShowPreview();
    if (m_innerGaugeRawImg)
        m_innerGaugeRawImg->SetAlpha(0.0f);
    for (engine::GameObject* go : m_notCompleteGOArray)
        go->SetActive(true);
    for (engine::GameObject* go : m_completedGOArray)
        go->SetActive(false);
    if (m_parentRectTfm)
        m_parentRectTfm->transform().SetLocalScale(engine::Vector3(1.0f));

    // A count of zero would divide by zero and a negative one would make the bar run backwards, so
    // both are treated as 1.
    int32_t levels = ApplicationManager::config().game.levelCountToUnlockBonus;
    if (levels <= 0) {
        engine::Log::Warning("ItemUnlockGauge: levelCountToUnlockBonus is {}, the gauge fills in one win",
                             levels);
        levels = 1;
    }
    // With 4 levels the step is 0.25: a saved 0.5 shows as 50% at once and the target becomes
    // 0.75.
    m_gaugeInc = 1.0f / static_cast<float>(levels);
    m_currentProgression = ApplicationManager::datas().levelGiftProgression();
    m_targetProgression = m_currentProgression + m_gaugeInc;
    SetFill(m_currentProgression);
    ShowPercent(m_currentProgression, false);
}

// Stopping first ensures that two sequences never drive the same fill or raise the event twice.
void ItemUnlockGauge::AnimateGauge() {
    StopAnimation();
    m_sequence = StartSequence(GaugeSequence());
}

engine::Sequence ItemUnlockGauge::GaugeSequence() {
    if (m_innerGaugeRawImg)
        m_innerFadeTween = engine::UiTweens::Fade(*m_innerGaugeRawImg, 1.0f, 0.2f);
    // Copied before the tweens start, because the value tween overwrites m_currentProgression
    // while it runs.
    const float start = m_currentProgression;
    const float target = m_targetProgression;
    // Works in fill units: going from 0.5 to 0.75 moves the width from 50 to 75 over m_gaugeTimer
    // seconds. OnStart sets the width from the progression, so the bar and the label leave from
    // the same point.
    m_fillTween = engine::Tweens::To(
                      *this, [this] { return fillWidth(); },
                      [this](const float& width) {
                          if (m_gaugeRectTfm)
                              m_gaugeRectTfm->SetSizeDelta({width, m_gaugeRectTfm->sizeDelta().y});
                      },
                      target * kFillUnits, m_gaugeTimer)
                      .OnStart([this, start] { SetFill(start); });
    // Drives m_currentProgression itself as well as the label, and the completion test after the
    // wait reads that value.
    m_valueTween = engine::Tweens::To(
                       *this, [this] { return m_currentProgression; },
                       [this](const float& value) { m_currentProgression = value; }, target, m_gaugeTimer)
                       .OnUpdate([this] { ShowPercent(m_currentProgression, true); });
    co_await engine::Seconds(m_gaugeTimer);
    // The tweens may end later in this frame than the wait: land them on the target before testing it.
    if (m_fillTween.IsActive())
        m_fillTween.Complete();
    if (m_valueTween.IsActive())
        m_valueTween.Complete();

    if (m_innerGaugeRawImg)
        m_innerFadeTween = engine::UiTweens::Fade(*m_innerGaugeRawImg, 0.0f, 0.5f);

    GameDatas& datas = ApplicationManager::datas();
    if (m_currentProgression >= 1.0f) {
        // Reset before the first wait of this branch, so a sequence stopped during the celebration
        // still leaves the next gauge starting from empty.
        datas.SetLevelGiftProgression(0.0f);
        co_await engine::Seconds(0.2f);
        for (engine::GameObject* go : m_notCompleteGOArray)
            go->SetActive(false);
        for (engine::GameObject* go : m_completedGOArray)
            go->SetActive(true);
        if (m_parentRectTfm)
            m_punchTween = engine::Tweens::PunchScale(m_parentRectTfm->transform(), engine::Vector3(0.12f),
                                                      0.5f, 0, 0.3f);
        if (m_completePS)
            m_completePS->Play();
        co_await engine::Seconds(1.0f);
        // The handle is dropped before the event, so listeners see isAnimating() as false, and one
        // that prepares or restarts the gauge doesn't stop the sequence that is calling it.
        m_sequence = {};
        onAnimationFinishAction.Raise(true);
    } else {
        datas.SetLevelGiftProgression(m_targetProgression);
        // Earned fill is written within a second, like the payout before it.
        ApplicationManager::SaveGameDatas();
        co_await engine::Seconds(0.5f);
        m_sequence = {};
        onAnimationFinishAction.Raise(false);
    }
}

// The sequence goes first so it can't resume and act on killed tweens. The saved progression is
// written only after the fill, so a stop during the fill leaves it as it was and the bar's step
// unearned.
void ItemUnlockGauge::StopAnimation() {
    if (m_sequence.IsValid())
        StopSequence(m_sequence);
    m_sequence = {};
    m_fillTween.Kill();
    m_valueTween.Kill();
    m_innerFadeTween.Kill();
    m_punchTween.Kill(true);
}

bool ItemUnlockGauge::isAnimating() const {
    return m_sequence.IsValid() && IsSequenceRunning(m_sequence);
}

std::string ItemUnlockGauge::percentText() const {
    return m_completionPercentTxt ? m_completionPercentTxt->text() : std::string();
}

// In fill units, before the area's stretch: a full bar gives 100, not 560. It is also the fill
// tween's starting value.
float ItemUnlockGauge::fillWidth() const {
    return m_gaugeRectTfm ? m_gaugeRectTfm->sizeDelta().x : 0.0f;
}

// OnDisable removed the model, so it has to be built again from the remembered content.
void ItemUnlockGauge::OnEnable() {
    ShowPreview();
}

// The stage is a root of its own and isn't switched off with the gauge; without Hide its camera
// would go on drawing.
void ItemUnlockGauge::OnDisable() {
    if (ItemPreviewStage* stage = m_previewStage.Get())
        stage->Hide();
    m_previewOn = false;
    UpdatePreview();
}

// For the same reason the stage has to be destroyed by hand. The handle is tested because the
// stage may already be gone, for instance when the scene is torn down.
void ItemUnlockGauge::OnDestroy() {
    StopAnimation();
    if (ItemPreviewStage* stage = m_previewStage.Get())
        engine::Destroy(&stage->gameObject());
}

void ItemUnlockGauge::Update() {
    if (ItemPreviewStage* stage = m_previewStage.Get(); stage && m_previewOn) {
        m_swayTime += engine::Time::DeltaTime();
        stage->turntable().SetLocalEulerAngles(
            {0.0f, kSwayDegrees * std::sin(m_swayTime * kSwaySpeed), 0.0f});
    }
    // Checked each frame, since the texture name turns from 0 to a real one only after the
    // renderer has drawn the stage.
    UpdatePreview();
}

// The item itself, in 3D on a stage of its own, once the stage has drawn; its icon until then, and where
// nothing renders.
void ItemUnlockGauge::ShowPreview() {
    // Cleared first so that each early way out falls back to the icon. While the gauge is inactive
    // no model is built; OnEnable calls this again once it can be seen.
    m_previewOn = false;
    if (!m_previewContent || !m_previewPicture || !gameObject().activeInHierarchy()) {
        UpdatePreview();
        return;
    }
    ItemPreviewStage* stage = m_previewStage.Get();
    if (!stage) {
        // Placed at x = 200, two spacings away from the default origin where the unlock popup
        // builds its stage, so both can show a model without seeing each other's.
        stage = ItemPreviewStage::Create(
            {2.0f * ItemPreviewStage::kStageSpacing, ItemPreviewStage::kStageHeight, 0.0f},
            "GaugePreviewStage");
        // Update sets the turntable's angle for the sway, and the stage's own turning would fight
        // it.
        stage->SetAutoTurn(false);
        m_previewStage = stage;
    }
    m_previewOn = stage->Show(m_previewContent);
    UpdatePreview();
}

// Picture and icon are exclusive: one id decides both, and 0 brings the icon back whatever the
// cause (no model, no stage, nothing drawn yet).
void ItemUnlockGauge::UpdatePreview() {
    if (!m_previewPicture)
        return;
    ItemPreviewStage* stage = m_previewStage.Get();
    const unsigned id = m_previewOn && stage && stage->showing() ? stage->textureId() : 0u;
    m_previewPicture->SetTextureId(id);
    m_previewPicture->gameObject().SetActive(id != 0);
    if (m_perviewImg)
        m_perviewImg->gameObject().SetActive(id == 0);
}

// True as soon as the model is built, which can be some frames before the picture replaces the
// icon.
bool ItemUnlockGauge::isShowingItemPreview() const {
    return m_previewOn;
}

// At rest the label shows the value as it is (up to 7 significant digits); while counting, whole
// percents with halves to even.
void ItemUnlockGauge::ShowPercent(float progression, bool rounded) {
    if (!m_completionPercentTxt)
        return;
    const float percent = progression * 100.0f;
    char buffer[48];
    // For 0.125 the label reads "12.5%" at rest and "12%" while counting, as the half goes to the
    // even neighbour.
    if (rounded)
        std::snprintf(buffer, sizeof buffer, "%.0f%%", static_cast<double>(std::nearbyint(percent)));
    else
        std::snprintf(buffer, sizeof buffer, "%.7g%%", static_cast<double>(percent));
    m_completionPercentTxt->SetText(buffer);
}

// Changes only the width and keeps the height Create gave the fill.
void ItemUnlockGauge::SetFill(float progression) {
    if (m_gaugeRectTfm)
        m_gaugeRectTfm->SetSizeDelta({progression * kFillUnits, m_gaugeRectTfm->sizeDelta().y});
}

} // namespace game
