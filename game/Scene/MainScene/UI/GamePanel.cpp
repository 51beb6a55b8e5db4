/*
 * Builds the whole run screen in code and keeps it in step with the run through static events of
 * the level, the finisher and the game manager. Create makes the widgets and fills the panel's
 * pointers, Awake connects the events and stores the bands' resting places, and OnEnable puts
 * everything back to the start of a run. After that the handlers push values into the gauges and
 * counters, while Update does no more than watch for the moves that dismiss the two hints. The gem
 * count gathered on the way is handed to the win panel when the level ends.
 */
#include "game/Scene/MainScene/UI/GamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/InputControllers/InputManager.h"
#include "game/Scene/MainScene/UI/FeverEdgeGlow.h"
#include "game/Scene/MainScene/UI/LosePopup.h"
#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"
#include "game/Scene/MainScene/UI/SkinCollectibleIcon.h"
#include "game/Scene/MainScene/UI/WinPanel.h"
#include "game/UI/AUIManager.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/finisher/CannonGauge.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/ComboFeedback.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/SpeedFeedback.h"
#include "game/gameplay/SpeedGauge.h"

#include <glm/geometric.hpp>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

// How far off its resting place each band starts when the panel opens: the top one above it, the
// bottom one below it.
constexpr float kBandSlide = 200.0f;

// The run's interface lives in a strip along the top of the safe area (y down from its top edge) and in
// the bottom band, so the middle third of the screen, where the heads come, stays clear.
// Row one: the collectibles, the level and the gems.
constexpr float kCounterY = -36.0f;
// Row two: the fever gauge and the speed display side by side.
constexpr float kSecondRowY = -185.0f;
// The gauge is 230 * 0.6 = 138 units wide as shown, so around -250 it covers -319 to -181. The
// speed display, 480 wide around 90, covers -150 to 330, which leaves 31 units between them.
// Changing one of these values can make the two overlap.
constexpr float kFeverGaugeX = -250.0f;
constexpr float kFeverGaugeScale = 0.6f;
constexpr float kSpeedX = 90.0f;
constexpr engine::Vector2 kSpeedSize{480.0f, 130.0f};
// Under the strip: the fever title (centred, so its flash at three times stays on screen) and the
// cannon's numbers (its power, then the bonus of the shot).
constexpr float kFeverTitleY = -385.0f;
constexpr engine::Vector2 kFeverTitleSize{600.0f, 90.0f};
constexpr float kFeverTitleFont = 60.0f;
constexpr float kCannonTextY = -260.0f;
constexpr float kBonusY = -440.0f;
constexpr engine::Vector2 kBonusSize{560.0f, 150.0f};
constexpr float kBonusFont = 76.0f;
// The first level's hint shows in the bottom band, under the brush.
constexpr float kRunHintY = 30.0f;
// Shared by the rectangle's first size and the size set after its anchors are stretched, so both
// have to agree.
constexpr float kTopBandHeight = 520.0f;
constexpr float kBandSlideDuration = 0.5f;
constexpr float kShowDuration = 0.3f;

Color Hex(unsigned rgb, float alpha = 1.0f) {
    return Color::FromHex(rgb, alpha);
}

// A decorative image: it never catches touches, so the run's input reaches the slide area.
engine::Image* Deco(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, Color color) {
    engine::Image* image = UIFactory::Image(name, parent, anchor, position, size, color);
    image->SetRaycastTarget(false);
    return image;
}

// A square whose corner radius is half its side, which makes it round. The fever gauge stacks
// several of these on one centre.
engine::Image* Disc(const std::string& name, RectTransform* parent, Vector2 position, float size,
                    Color color) {
    engine::Image* disc = Deco(name, parent, {0.5f, 0.5f}, position, {size, size}, color);
    disc->SetCornerRadius(size * 0.5f);
    return disc;
}

// The box is square, so the aspect is preserved to keep an icon of another shape from being
// stretched.
engine::Image* IconImage(const std::string& name, RectTransform* parent, engine::Icon icon, Vector2 anchor,
                         Vector2 position, float size, Color color = {1.0f, 1.0f, 1.0f, 1.0f}) {
    engine::Image* image = Deco(name, parent, anchor, position, {size, size}, color);
    image->SetSprite(engine::IconFactory::Get(icon));
    image->SetPreserveAspect(true);
    return image;
}

// Place the rectangle where it should stand when shown; `hiddenOffset` is the way out from there.
// For example, {-420, 0} sends the left counter out to the left. The canvas group is added first,
// so it is already on the object when the moving element joins it.
engine::MoveFadeElement* MoveAndFade(RectTransform* rect, Vector2 hiddenOffset) {
    rect->gameObject().AddComponent<engine::CanvasGroup>();
    auto* move = rect->gameObject().AddComponent<engine::MoveFadeElement>();
    move->SetHiddenOffset(hiddenOffset);
    return move;
}

// A pill with an icon and a counting number.
CurrencyCounter* Counter(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                         engine::Icon icon, Color iconColor, Vector2 hiddenOffset) {
    engine::Image* pill = Deco(name, parent, anchor, position, {300.0f, 120.0f}, UIFactory::Ink(0.55f));
    // Half the height of 120, so both ends are full half circles.
    pill->SetCornerRadius(60.0f);
    RectTransform* rect = &pill->rectTransform();
    IconImage("Icon", rect, icon, {0.0f, 0.5f}, {20.0f, 0.0f}, 120.0f, iconColor);
    engine::Text* value = UIFactory::Label("Value", rect, {1.0f, 0.5f}, {-24.0f, 0.0f}, {160.0f, 110.0f}, "0",
                                           80.0f, Hex(UIFactory::kCream));
    // Right-aligned, so the last digit stays in place and longer numbers grow toward the icon.
    value->SetAlignment(engine::TextAnchor::MiddleRight);
    MoveAndFade(rect, hiddenOffset);
    auto* counter = rect->gameObject().AddComponent<CurrencyCounter>();
    counter->m_text = value;
    return counter;
}

// A pointing finger drawn from rounded shapes, with a tap ripple under its tip.
RectTransform* Finger(RectTransform* parent, Vector2 position) {
    // The parts are stacked in the order they are made: the ripple lies under the palm, the index
    // finger covers the palm's edge and the nail comes on top. They are children of one rectangle,
    // so moving that moves the whole hand.
    RectTransform* hand = UIFactory::Rect("Finger", parent, {0.5f, 0.5f}, position, {220.0f, 300.0f});
    engine::Image* ripple = Disc("Ripple", hand, {-6.0f, 100.0f}, 150.0f, {1.0f, 1.0f, 1.0f, 0.45f});
    ripple->SetOutlineWidth(10.0f);
    ripple->SetOutlineColor({1.0f, 1.0f, 1.0f, 0.9f});
    engine::Image* palm = Deco("Palm", hand, {0.5f, 0.5f}, {10.0f, -70.0f}, {170.0f, 170.0f}, Hex(0xFFE0C2));
    palm->SetCornerRadius(70.0f);
    palm->SetOutlineWidth(9.0f);
    palm->SetOutlineColor(UIFactory::Ink());
    engine::Image* finger = Deco("Index", hand, {0.5f, 0.5f}, {-6.0f, 40.0f}, {66.0f, 190.0f}, Hex(0xFFE0C2));
    finger->SetCornerRadius(33.0f);
    finger->SetOutlineWidth(9.0f);
    finger->SetOutlineColor(UIFactory::Ink());
    engine::Image* nail = Deco("Nail", hand, {0.5f, 0.5f}, {-6.0f, 108.0f}, {36.0f, 36.0f}, Hex(0xFFF4EC));
    nail->SetCornerRadius(14.0f);
    // The ripple breathes and the finger taps, forever, while the hint shows.
    engine::Tweens::Scale(ripple->transform(), 1.35f, 0.6f)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Restart);
    // Runs for the same 0.6 s as the scaling and restarts with it. The ring has faded to nothing
    // when it reaches 1.35 times its size, so the jump back to the start isn't seen.
    engine::UiTweens::Fade(*ripple, 0.0f, 0.6f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    return hand;
}

// A bar: an ink track and a filled face in `color`, filling from the left.
engine::Image* Bar(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color) {
    // Returns the fill and not the track, because callers go on to change the fill amount. The
    // track stays reachable as the fill's parent.
    engine::Image* track = Deco(name, parent, anchor, position, size, UIFactory::Ink(0.6f));
    track->SetCornerRadius(size.y * 0.5f);
    track->SetOutlineWidth(6.0f);
    track->SetOutlineColor(UIFactory::Ink());
    engine::Image* fill = Deco("Fill", &track->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                               {size.x - 16.0f, size.y - 16.0f}, color);
    // The fill is 16 units smaller than the track both ways, which leaves a rim of 8. A bar 48
    // high gets a fill 32 high with a radius of 16, so its ends stay round inside the track's.
    fill->SetCornerRadius((size.y - 16.0f) * 0.5f);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::FillOrigin::Left);
    fill->SetTopHighlight(0.3f);
    return fill;
}

// Besides the gauge it returns, this sets the panel's m_feverGaugeMoveAndFade. The parts are
// stacked in the order of creation, from the dark track up to the flashes, so moving a block
// changes what covers what.
CircularFeverGauge* BuildFeverGauge(RectTransform* parent, GamePanel& panel) {
    RectTransform* root =
        UIFactory::Rect("FeverGauge", parent, {0.5f, 1.0f}, {kFeverGaugeX, kSecondRowY}, {230.0f, 230.0f});
    // Drawn at 230 units and shown smaller, so the second row stays a thin one.
    root->transform().SetLocalScale({kFeverGaugeScale, kFeverGaugeScale, 1.0f});
    panel.m_feverGaugeMoveAndFade = MoveAndFade(root, {0.0f, 420.0f});

    auto* gauge = root->gameObject().AddComponent<CircularFeverGauge>();
    engine::Image* ring = Disc("Track", root, {0.0f, 0.0f}, 230.0f, UIFactory::Ink(0.65f));
    ring->SetOutlineWidth(8.0f);
    ring->SetOutlineColor(UIFactory::Ink());
    // The sweep is both the fill and the coloured background that follows the gradient.
    engine::Image* fill = Disc("Fill", root, {0.0f, 0.0f}, 206.0f, Hex(UIFactory::kSky));
    // The sweep starts at the top of the circle and begins empty.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(engine::Image::FillOrigin::Top);
    fill->SetFillAmount(0.0f);
    // This layer, the turning star, the fever icon and the flashes start at alpha 0. They exist
    // from the start but show nothing until the gauge, which gets pointers to them below, gives
    // them some alpha.
    engine::Image* feverFill = Disc("FeverFill", root, {0.0f, 0.0f}, 206.0f, Hex(UIFactory::kOrange, 0.0f));
    feverFill->SetTopHighlight(0.4f);
    engine::Image* turning = IconImage("TurningFX", root, engine::Icon::Star, {0.5f, 0.5f}, {0.0f, 0.0f},
                                       250.0f, {1.0f, 1.0f, 1.0f, 0.0f});
    engine::Image* iconBack = Disc("IconBack", root, {0.0f, 0.0f}, 150.0f, Hex(UIFactory::kCream));
    iconBack->SetOutlineWidth(7.0f);
    iconBack->SetOutlineColor(UIFactory::Ink());
    iconBack->SetTopHighlight(0.35f);
    IconImage("Icon", root, engine::Icon::Star, {0.5f, 0.5f}, {0.0f, 4.0f}, 104.0f, Hex(UIFactory::kYellow));
    engine::Image* feverIcon = IconImage("FeverIcon", root, engine::Icon::Star, {0.5f, 0.5f}, {0.0f, 4.0f},
                                         130.0f, Hex(0xFFF06A, 0.0f));
    engine::Image* iconAdd = Disc("IconFlash", root, {0.0f, 0.0f}, 150.0f, {1.0f, 1.0f, 1.0f, 0.0f});
    // The flash image sits in a rectangle of its own, and the gauge receives both, so size and
    // colour can be changed separately.
    RectTransform* feverAddRect =
        UIFactory::Rect("FeverIconFlash", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    engine::Image* feverAdd = IconImage("Flash", feverAddRect, engine::Icon::Star, {0.5f, 0.5f}, {0.0f, 0.0f},
                                        150.0f, {1.0f, 1.0f, 1.0f, 0.0f});
    // The title sits centred under the strip, small enough that its flash (three times its size) stays
    // on screen; the edge glow and the sky carry the fever while it lasts.
    engine::Text* title = UIFactory::Label("FeverTitle", parent, {0.5f, 1.0f}, {0.0f, kFeverTitleY},
                                           {kFeverTitleSize.x, kFeverTitleSize.y}, "FEVER", kFeverTitleFont,
                                           {1.0f, 1.0f, 1.0f, 0.0f});
    engine::Text* titleFlash = UIFactory::Label("FeverTitleFlash", parent, {0.5f, 1.0f}, {0.0f, kFeverTitleY},
                                                {kFeverTitleSize.x, kFeverTitleSize.y}, "FEVER",
                                                kFeverTitleFont, {1.0f, 1.0f, 1.0f, 0.0f});
    // The flash is a second copy of the title on the same spot. Without outline and shadow, its
    // fading leaves no dark rim around the real title.
    titleFlash->SetOutlineWidth(0.0f);
    titleFlash->SetShadowColor({0.0f, 0.0f, 0.0f, 0.0f});
    // Both grow from their middle.
    for (engine::Text* text : {title, titleFlash})
        text->rectTransform().SetPivot({0.5f, 0.5f});

    // Both pointers lead to the same image, so a fill amount set through the first and a colour
    // set through the second meet on one disc.
    gauge->m_fillMaskImg = fill;
    gauge->m_fillBackColorImg = fill;
    gauge->m_iconBackImg = iconBack;
    gauge->m_iconAddImg = iconAdd;
    gauge->m_fillFXImg = turning;
    gauge->m_feverfillImg = feverFill;
    gauge->m_feverIconRawImg = feverIcon;
    gauge->m_feverIconAddRectTfm = feverAddRect;
    gauge->m_feverIconAddRawImg = feverAdd;
    gauge->m_feverTMP = title;
    gauge->m_feverAddTxt = titleFlash;
    gauge->m_iconBackColor = Hex(UIFactory::kCream);
    gauge->m_fillFXColor = {1.0f, 1.0f, 1.0f, 0.8f};
    gauge->m_badColor = Hex(UIFactory::kRed);
    // The stops at 0, 0.5 and 1 span the full range of a fill amount, from cool to hot.
    gauge->m_fillColorGradient = ColorGradient{
        {0.0f, Hex(UIFactory::kSky)}, {0.5f, Hex(UIFactory::kPink)}, {1.0f, Hex(UIFactory::kOrange)}};
    gauge->m_feverIconAddColor = Hex(0xFFF06A);
    gauge->m_feverAddTxtColor = Hex(UIFactory::kYellow, 0.9f);
    gauge->m_fillTweenEase = engine::Ease::OutQuad;
    return gauge;
}

// Builds both versions of the speed display on the same spot. Awake then leaves one of the two
// active, depending on m_useGaugeSpeed; with both active their texts would lie on top of each
// other.
void BuildSpeedDisplays(RectTransform* parent, GamePanel& panel) {
    // The gauge version.
    RectTransform* gaugeRoot = UIFactory::Rect("SpeedGauge", parent, {0.5f, 1.0f}, {kSpeedX, kSecondRowY},
                                               {kSpeedSize.x, kSpeedSize.y});
    panel.m_speedGaugeMoveAndFade = MoveAndFade(gaugeRoot, {0.0f, 80.0f});
    auto* gauge = gaugeRoot->gameObject().AddComponent<SpeedGauge>();
    // A small node that marks a place; labels are centred on it and may be much larger. The speed
    // title and the cannon's power label both start here, and the gauge also gets a second node to
    // move the power label to.
    RectTransform* titleParent =
        UIFactory::Rect("TitleParent", gaugeRoot, {0.5f, 1.0f}, {0.0f, -30.0f}, {10.0f, 10.0f});
    engine::Text* title = UIFactory::Label("Title", titleParent, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 70.0f},
                                           "SPEED X1", 54.0f, Hex(UIFactory::kCream));
    // 480 - 60 = 420 units wide and shifted 30 to the left, which leaves the right end of the row
    // to the MAX badge.
    engine::Image* fill = Bar("Bar", gaugeRoot, {0.5f, 0.0f}, {-30.0f, 12.0f}, {kSpeedSize.x - 60.0f, 48.0f},
                              Hex(UIFactory::kGreen));
    engine::Image* badge =
        Deco("MaxBadge", gaugeRoot, {1.0f, 0.0f}, {0.0f, 6.0f}, {110.0f, 60.0f}, Hex(UIFactory::kRed, 0.0f));
    badge->SetCornerRadius(30.0f);
    // Transparent like its badge, so the pair stays unseen until the gauge fades it in.
    engine::Text* maxText = UIFactory::Label(&badge->rectTransform(), "MAX", 42.0f, {1.0f, 1.0f, 1.0f, 0.0f});
    // Where the power label goes when the cannon takes over: in the strip, over the bonus of the shot to
    // come, so a quick shot's bonus never lands on the power still fading.
    RectTransform* cannonParent =
        UIFactory::Rect("CannonTxtParent", parent, {0.5f, 1.0f}, {0.0f, kCannonTextY}, {10.0f, 10.0f});
    engine::Text* cannonText =
        UIFactory::Label("CannonPower", titleParent, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 200.0f},
                         "CANNON\nPOWER X1", 76.0f, Hex(UIFactory::kYellow));
    // Kept inactive during the run, since it shares its starting place with the speed title.
    cannonText->gameObject().SetActive(false);

    gauge->m_titleParent = &titleParent->transform();
    gauge->m_cannonTxtParent = &cannonParent->transform();
    gauge->m_tmp = title;
    // This is titleParent again, reached as a rectangle, so a change through it carries both the
    // title and whatever else still hangs there.
    gauge->m_speedRectTfm = title->rectTransform().parentRect();
    // Size and colour rise together, from 50 to 64. The largest still fits the title's height of
    // 70, so a bigger step needs a taller label too.
    gauge->m_fontAssetArray = {{50.0f, Hex(UIFactory::kCream)},
                               {54.0f, Hex(UIFactory::kYellow)},
                               {58.0f, Hex(UIFactory::kOrange)},
                               {64.0f, Hex(UIFactory::kRed)}};
    gauge->m_gaugeFill = fill;
    gauge->m_maxRawImg = badge;
    gauge->m_maxText = maxText;
    gauge->m_cannonTmp = cannonText;
    gauge->m_maxSpeed = 9;
    panel.m_speedGauge = gauge;

    // The text version.
    RectTransform* textRoot = UIFactory::Rect("SpeedFeedback", parent, {0.5f, 1.0f}, {kSpeedX, kSecondRowY},
                                              {kSpeedSize.x, kSpeedSize.y});
    panel.m_speedFeedbackMoveAndFade = MoveAndFade(textRoot, {0.0f, 80.0f});
    auto* feedback = textRoot->gameObject().AddComponent<SpeedFeedback>();
    RectTransform* labelRect =
        UIFactory::Rect("Label", textRoot, {0.5f, 0.5f}, {0.0f, 0.0f}, {kSpeedSize.x, kSpeedSize.y});
    engine::Text* label = UIFactory::Label(labelRect, "SPEED X1", 50.0f, Hex(UIFactory::kCream));
    RectTransform* maxRect =
        UIFactory::Rect("Max", textRoot, {0.5f, 0.5f}, {0.0f, 0.0f}, {kSpeedSize.x, kSpeedSize.y});
    engine::Text* maxLabel = UIFactory::Label(maxRect, "MAX SPEED", 66.0f, Hex(UIFactory::kRed));
    engine::Text* maxWhite = UIFactory::Label(maxRect, "MAX SPEED", 66.0f, {1.0f, 1.0f, 1.0f, 0.0f});
    // The white copy lies exactly over the red text and starts transparent; without an outline it
    // can flash and fade without thickening the letters below.
    maxWhite->SetOutlineWidth(0.0f);
    (void)maxLabel;
    feedback->m_speedTMP = {label, nullptr};
    feedback->m_speedRectTfm = labelRect;
    feedback->m_fontAssetArray = {
        {Hex(UIFactory::kCream)}, {Hex(UIFactory::kYellow)}, {Hex(UIFactory::kOrange)}};
    feedback->m_minFontSize = 50.0f;
    // The same size as the two MAX SPEED texts, so the growing label ends at their size.
    feedback->m_maxFontSize = 66.0f;
    feedback->m_speedMaxRectTfm = maxRect;
    feedback->m_speedMaxWhiteTxt = maxWhite;
    panel.m_speedFeedback = feedback;
}

ComboFeedback* BuildComboFeedback(RectTransform* screen) {
    // Centred under the cannon's power, under the top strip. Its white flash grows to the bonus scale plus
    // one (2.3 times at most), so the label is sized for that to stay on screen and out of the middle.
    RectTransform* root =
        UIFactory::Rect("ComboFeedback", screen, {0.5f, 1.0f}, {0.0f, kBonusY}, {kBonusSize.x, kBonusSize.y});
    // Scaling works around the pivot, so the label grows evenly to all sides instead of down from
    // its top edge.
    root->SetPivot({0.5f, 0.5f});
    auto* combo = root->gameObject().AddComponent<ComboFeedback>();
    RectTransform* backParent =
        UIFactory::Rect("BackParent", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {kBonusSize.x, kBonusSize.y - 20.0f});
    // The scrolling back carries a chunky ribbon, so both show and hide together.
    auto* back = UIFactory::Stretch("Back", backParent)->gameObject().AddComponent<engine::RawImage>();
    back->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    back->SetRaycastTarget(false);
    engine::Image* ribbon = Deco("Ribbon", &back->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {kBonusSize.x, kBonusSize.y - 20.0f}, Hex(UIFactory::kPurple));
    ribbon->SetCornerRadius(50.0f);
    ribbon->SetOutlineWidth(9.0f);
    ribbon->SetOutlineColor(UIFactory::Ink());
    ribbon->SetBottomEdge(18.0f);
    ribbon->SetTopHighlight(0.35f);
    RectTransform* labelRect =
        UIFactory::Rect("Label", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {kBonusSize.x, kBonusSize.y});
    engine::Text* label = UIFactory::Label(labelRect, "BONUS X1", kBonusFont, Hex(UIFactory::kYellow));
    // The flash has its own rectangle beside the label's, so it can grow and fade while the label
    // below keeps its size.
    RectTransform* flashRect =
        UIFactory::Rect("Flash", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {kBonusSize.x, kBonusSize.y});
    engine::Text* flash = UIFactory::Label(flashRect, "BONUS X1", kBonusFont, {1.0f, 1.0f, 1.0f, 0.0f});
    // A white glow, not a second label: no outline and no shadow, so fading it leaves no grey copy.
    flash->SetOutlineWidth(0.0f);
    flash->SetShadowColor({0.0f, 0.0f, 0.0f, 0.0f});

    // The two arrays run in parallel: index 0 is the label and index 1 its flash. Both need the
    // same order and length, or a scale would land on the wrong text.
    combo->m_tmpArray = {label, flash};
    combo->m_tmpRectArray = {labelRect, flashRect};
    combo->m_fontAssetArray = {{Hex(UIFactory::kCream), UIFactory::Ink()},
                               {Hex(UIFactory::kYellow), UIFactory::Ink()},
                               {Hex(UIFactory::kOrange), UIFactory::Ink()},
                               {Hex(UIFactory::kPink), UIFactory::Ink()}};
    combo->m_valueStepArray = {1.0f, 1.5f, 2.0f};
    // The flash grows to the upper value plus one, so raising 1.3 here also widens the flash, and
    // kBonusSize and kBonusY have to leave room for it.
    combo->m_minMaxScaleSize = {0.9f, 1.3f};
    UIParticleBurst::Look sparks;
    // One Look is reused and changed between the calls, so later bursts inherit what is not set
    // again. The third, for example, still has 8 sparks but is sky blue, uses gems and reaches
    // 380. The order of the pushes fixes each burst's index.
    sparks.count = 8;
    combo->m_particleSystemArray.push_back(UIParticleBurst::Create(root, sparks));
    sparks.color = Hex(UIFactory::kPink);
    sparks.distance = 280.0f;
    combo->m_particleSystemArray.push_back(UIParticleBurst::Create(root, sparks));
    sparks.color = Hex(UIFactory::kSky);
    sparks.icon = engine::Icon::Gem;
    sparks.distance = 380.0f;
    combo->m_particleSystemArray.push_back(UIParticleBurst::Create(root, sparks));
    combo->m_backScroll = back;
    return combo;
}

// A big hint with the finger; with `swipe` the finger rubs from side to side.
engine::GameObject* Hint(RectTransform* screen, const std::string& name, std::string_view text, float y,
                         bool swipe) {
    RectTransform* root = UIFactory::Rect(name, screen, {0.5f, 0.0f}, {0.0f, y}, {1000.0f, 600.0f});
    engine::Text* label = UIFactory::Label("Text", root, {0.5f, 1.0f}, {0.0f, 0.0f}, {1000.0f, 240.0f}, text,
                                           120.0f, Hex(UIFactory::kCream));
    label->SetLineSpacing(0.9f);
    label->SetOutlineWidth(14.0f);
    RectTransform* finger = Finger(root, {40.0f, -120.0f});
    if (swipe) {
        // Starts the finger at the left end, from where the tween takes it to 200, a swing of 360
        // units. One way takes 0.7 s, and the yoyo loop brings it back the same way instead of
        // jumping.
        finger->SetAnchoredPosition({-160.0f, -120.0f});
        engine::UiTweens::AnchorPosX(*finger, 200.0f, 0.7f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Hints are built hidden; the handlers switch them on when the level or the finisher asks.
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

// The action is taken by value on purpose of lifetime: a coroutine keeps its parameters in its own
// frame, so the function is still there after the wait. A reference would point to a temporary
// that is gone by then. What the action itself captures must also outlive the wait.
engine::Sequence AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::Seconds(seconds);
    action();
}

// Without a game manager this reads as InMenu, so the handlers that ask for InGame or Finisher
// simply do nothing.
GameState CurrentState() {
    return GameManager::instance ? GameManager::instance->gameState() : GameState::InMenu;
}

} // namespace

// The order of creation is also the order of drawing, so the glow comes first and the cannon's tap
// hint last. The helpers receive the panel because they fill some of its pointers themselves.
GamePanel* GamePanel::Create(RectTransform& layer) {
    RectTransform* screen = ScreenBuilder::Screen(layer, "GamePanel");
    auto* panel = screen->gameObject().AddComponent<GamePanel>();

    // Fever lights the screen's edges, under everything else.
    panel->m_feverGlow = FeverEdgeGlow::Create(*screen);

    // Top band: collectibles, level, gems, then the fever gauge and the speed beside each other.
    RectTransform* top =
        UIFactory::Rect("TopContainer", screen, {0.5f, 1.0f}, {0.0f, 0.0f}, {1080.0f, kTopBandHeight});
    // Stretches the band across the screen; with a width delta of 0 it is then exactly as wide as
    // its parent. The counters anchored to its corners so follow the real edges on wider or
    // narrower screens.
    top->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    top->SetSizeDelta({0.0f, kTopBandHeight});
    panel->m_topContainer = top;
    panel->m_CollectibleFinisherCounter =
        Counter("CollectibleCounter", top, {0.0f, 1.0f}, {40.0f, kCounterY}, engine::Icon::Star,
                Hex(UIFactory::kYellow), {-420.0f, 0.0f});
    panel->m_LevelCounterTxt = UIFactory::Label("LevelCounter", top, {0.5f, 1.0f}, {0.0f, kCounterY},
                                                {400.0f, 120.0f}, "LEVEL 1", 72.0f, Hex(UIFactory::kCream));
    // "LEVEL 100" still fits between the two counters.
    panel->m_LevelCounterTxt->SetAutoSize(true);
    panel->m_LevelCounterTxt->SetAutoSizeRange(40.0f, 72.0f);
    panel->m_gemCurrencyCunter = Counter("GemCounter", top, {1.0f, 1.0f}, {-40.0f, kCounterY},
                                         engine::Icon::Gem, Hex(0x5CE1F0), {420.0f, 0.0f});
    panel->m_feverGauge = BuildFeverGauge(top, *panel);
    BuildSpeedDisplays(top, *panel);

    // Stands at the right end of row two, beside the speed display, and is hidden at once each
    // time the panel opens.
    panel->m_skinCollectibleIcon =
        SkinCollectibleIcon::Create(top, {1.0f, 1.0f}, {-40.0f, kSecondRowY}, 130.0f);

    // Hangs from the screen and not from the top band, so it doesn't move with the band's opening
    // slide.
    panel->m_finisherFeedback = BuildComboFeedback(screen);

    // Bottom band: the finisher's gauges.
    RectTransform* bottom =
        UIFactory::Rect("BottomContainer", screen, {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 500.0f});
    // Stretched like the top band, but along the lower edge, so the gauges in it stay centred at
    // any width.
    bottom->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bottom->SetSizeDelta({0.0f, 500.0f});
    panel->m_bottomContainer = bottom;

    // This gauge and the cannon's take nearly the same place, 170 and 150 units up. Both are
    // hidden when the panel opens, and each is shown by the event of its own kind of finisher.
    RectTransform* finisherGauge =
        UIFactory::Rect("FinisherGauge", bottom, {0.5f, 0.0f}, {0.0f, 170.0f}, {760.0f, 90.0f});
    panel->m_finisherGaugeFillImg =
        Bar("Bar", finisherGauge, {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 90.0f}, Hex(UIFactory::kGreen));
    IconImage("Tooth", finisherGauge, engine::Icon::Star, {0.0f, 0.5f}, {-60.0f, 0.0f}, 130.0f,
              Hex(UIFactory::kYellow));
    panel->m_finisherGaugeMoveAndFade = MoveAndFade(finisherGauge, {0.0f, -400.0f});

    // The cannon's bar is 100 units wide at full power; its root scales it up to the screen.
    RectTransform* cannonRoot =
        UIFactory::Rect("CannonGauge", bottom, {0.5f, 0.0f}, {0.0f, 150.0f}, {100.0f, 12.0f});
    // Everything below is in small units: the bar's 100 become 720 on screen, its height of 12
    // becomes 86.4 and an outline of 1 becomes 7.2. Sizes added to this root have to be chosen
    // with the factor in mind.
    cannonRoot->transform().SetLocalScale({7.2f, 7.2f, 1.0f});
    engine::Image* cannonTrack =
        Deco("Track", cannonRoot, {0.5f, 0.5f}, {0.0f, 0.0f}, {104.0f, 16.0f}, UIFactory::Ink(0.7f));
    cannonTrack->SetCornerRadius(8.0f);
    cannonTrack->SetOutlineWidth(1.0f);
    cannonTrack->SetOutlineColor(UIFactory::Ink());
    engine::Image* cannonFill =
        Deco("Fill", cannonRoot, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 12.0f}, Hex(UIFactory::kOrange));
    // With the pivot on the left end, a change of width moves only the right end. The bar starts
    // at width 0 and so grows out of the track's left side.
    cannonFill->rectTransform().SetPivot({0.0f, 0.5f});
    cannonFill->SetCornerRadius(6.0f);
    cannonFill->SetTopHighlight(0.4f);
    // Anchored to the right end of the gauge and transparent at first. CannonGauge gets both the
    // rectangle and the image, with 6 and 26 as the two widths for the effect.
    engine::Image* tapFX =
        Deco("TapFX", cannonRoot, {1.0f, 0.5f}, {0.0f, 0.0f}, {26.0f, 6.0f}, {1.0f, 0.95f, 0.6f, 0.0f});
    tapFX->SetSprite(engine::IconFactory::Get(engine::Icon::Star));
    tapFX->SetPreserveAspect(true);
    RectTransform* maxRect = UIFactory::Rect("Max", cannonRoot, {0.5f, 0.5f}, {0.0f, 14.0f}, {60.0f, 14.0f});
    auto* maxGroup = maxRect->gameObject().AddComponent<engine::CanvasGroup>();
    maxGroup->SetBlocksRaycasts(false);
    UIFactory::Label(maxRect, "MAX!", 12.0f, Hex(UIFactory::kRed))->SetOutlineWidth(1.5f);
    auto* cannonGauge = cannonRoot->gameObject().AddComponent<CannonGauge>();
    cannonGauge->m_gaugeRectTfm = &cannonFill->rectTransform();
    cannonGauge->m_maxCanvasGroup = maxGroup;
    cannonGauge->m_fxEnd = &tapFX->rectTransform();
    cannonGauge->m_fxImg = tapFX;
    cannonGauge->m_fxSizeXArray = {6.0f, 26.0f};
    panel->m_finisherCannonGauge = cannonGauge;
    panel->m_finisherCannonGaugeMoveAndFade = MoveAndFade(cannonRoot, {0.0f, -60.0f});

    // Hints, over the middle of the screen.
    panel->m_tutoGameplay = Hint(screen, "TutoGameplay", "HOLD TO\nBRUSH!", kRunHintY, false);
    // Sits 520 units up, just past the 500 of the bottom band, so the finisher's gauge stays
    // visible under it.
    panel->m_scratchTutoFinisher = Hint(screen, "ScratchTutoFinisher", "RUB THE\nTEETH!", 520.0f, true);

    // The cannon's tap hint: its hit area covers the lower screen until the first tap.
    PushButton::Look tap;
    tap.label = "TAP TAP!";
    tap.color = UIFactory::kPink;
    tap.size = {620.0f, 210.0f};
    tap.fontSize = 110.0f;
    // The button already bounces in a loop to ask for taps, so the extra bounce on a click is left
    // out.
    tap.bounceOnClick = false;
    PushButton* spam =
        PushButton::Create("GamePanel_spamTutoFinisher", screen, {0.5f, 0.0f}, {0.0f, 330.0f}, tap);
    spam->SetBouncing(true);
    // Only the hit area catches the tap: once it is off, taps reach the game's input through the hint.
    for (engine::Graphic* graphic : spam->gameObject().GetComponentsInChildren<engine::Graphic>(true))
        graphic->SetRaycastTarget(false);
    // Transparent and much larger than the button, so a tap need not hit the label. As a child of
    // the button it passes its taps on to the button's click event.
    engine::Image* hitBox = UIFactory::Image("HitBox", &RectTransform::Of(spam->gameObject()), {0.5f, 0.5f},
                                             {0.0f, 300.0f}, {1080.0f, 1300.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
    // Off until the cannon's hint is shown; a live area of this size would swallow the touches
    // that steer the run.
    hitBox->SetRaycastTarget(false);
    panel->m_spamTutoFinisher = spam;
    panel->m_hitBoxSpamTuto = hitBox;
    return panel;
}

// Needs the pointers from Create: the spam button is connected and the bands' places are read
// here, once. The events are connected for the panel's whole life and not just while it is open,
// which is why the handlers that start a delayed sequence check first that the panel is active.
void GamePanel::Awake() {
    AUIPanel::Awake();
    m_subscriptions +=
        Finisher::enableScratchTutoFinisherAction.Connect<&GamePanel::OnEnableScratchTutoFinisher>(this);
    m_subscriptions +=
        Finisher::enableSpamTutoFinisherAction.Connect<&GamePanel::OnEnableSpamTutoFinisher>(this);
    m_subscriptions += Finisher::onReachFinisherAction.Connect<&GamePanel::OnReachFinisher>(this);
    m_subscriptions += Finisher::GaugeFinisherChangedAction.Connect<&GamePanel::OnGaugeFinisherChanged>(this);
    m_subscriptions +=
        Finisher::OnGaugeFinisherSpamChangedAction.Connect<&GamePanel::OnGaugeFinisherSpamChanged>(this);
    m_subscriptions +=
        Finisher::OnPlayerInputDuringSpamFinisherAction.Connect<&GamePanel::OnPlayerInputDuringSpamFinisher>(
            this);
    m_subscriptions += Finisher::headCleanedAction.Connect<&GamePanel::OnHeadCleaned>(this);
    m_subscriptions += GameManager::OnLevelEnd.Connect<&GamePanel::OnLevelEnd>(this);
    m_subscriptions += Level::ShowTutoGameplayAction.Connect<&GamePanel::OnShowTutoGameplay>(this);
    m_subscriptions += Level::OnCollectGemAction.Connect<&GamePanel::OnCollectGem>(this);
    m_subscriptions += Level::OnCounterRewardUpdate.Connect<&GamePanel::OnCounterRewardUpdate>(this);
    m_subscriptions += Level::OnIncrementalSpeedTrigger.Connect<&GamePanel::OnIncrementalSpeedTrigger>(this);
    m_subscriptions += GpeElement::OnSkinCollectibleGetAction.Connect<&GamePanel::OnSkinCollectibleGet>(this);
    m_subscriptions +=
        GpeElement::CollectibleFinisherCollectedAction.Connect<&GamePanel::OnCollectibleFinisherCollected>(
            this);
    if (m_spamTutoFinisher)
        m_subscriptions += m_spamTutoFinisher->onClick.Connect<&GamePanel::OnSpamTutoClick>(this);

    // Both settings are read once. Without an initialized application the gauge version and a
    // slide distance of 0.2 apply.
    m_useGaugeSpeed = ApplicationManager::isInitialized() ? gameConfig().useGaugeSpeedFeedback : true;
    m_distanceSlide = ApplicationManager::isInitialized() ? gameConfig().distanceSlideToFinisher : 0.2f;
    if (m_speedGaugeMoveAndFade)
        m_speedGaugeMoveAndFade->gameObject().SetActive(m_useGaugeSpeed);
    if (m_speedFeedbackMoveAndFade)
        m_speedFeedbackMoveAndFade->gameObject().SetActive(!m_useGaugeSpeed);
    // The resting places are taken once, before any slide. Reading them at each opening could
    // catch a band halfway through its slide, and it would then settle a bit further off each
    // time.
    if (m_topContainer)
        m_topContainerYPos = m_topContainer->anchoredPosition().y;
    if (m_bottomContainer)
        m_bottomContainerYPos = m_bottomContainer->anchoredPosition().y;
    if (m_gemCurrencyCunter)
        m_gemCurrencyCunter->SetValue(0, true);
}

void GamePanel::OnEnable() {
    AUIPanel::OnEnable();
    // The run has its own gem counter in the top band, so the shared money display is taken away
    // if it is there.
    if (UIManager() && UIManager()->GetTopCanvas<MoneyTopCanvas>())
        UIManager()->HideTopCanvas<MoneyTopCanvas>();

    if (m_finisherGaugeMoveAndFade)
        m_finisherGaugeMoveAndFade->Hide(0.0f);
    // A finisher starts with a full bar, and the gauge is filled while still hidden so no old
    // value shows up later.
    if (m_finisherGaugeFillImg)
        m_finisherGaugeFillImg->SetFillAmount(1.0f);

    // The bands come in from off the edges.
    if (m_topContainer) {
        // With a resting place of 0 the top band is set to 200 and slides back to 0 within half a
        // second. The bottom band mirrors this from -200. The x position is kept as it is.
        m_topContainer->SetAnchoredPosition(
            {m_topContainer->anchoredPosition().x, m_topContainerYPos + kBandSlide});
        engine::UiTweens::AnchorPosY(*m_topContainer, m_topContainerYPos, kBandSlideDuration)
            .SetEase(engine::Ease::OutQuad);
    }
    if (m_bottomContainer) {
        m_bottomContainer->SetAnchoredPosition(
            {m_bottomContainer->anchoredPosition().x, m_bottomContainerYPos - kBandSlide});
        engine::UiTweens::AnchorPosY(*m_bottomContainer, m_bottomContainerYPos, kBandSlideDuration)
            .SetEase(engine::Ease::OutQuad);
    }

    if (m_LevelCounterTxt) {
        // The count is of levels already done, so the one being played is one higher: with none
        // done the label reads LEVEL 1.
        const int32_t done = ApplicationManager::isInitialized() ? gameData().totalLevelDoneCount() : 0;
        m_LevelCounterTxt->SetText("LEVEL " + std::to_string(done + 1));
    }
    for (CurrencyCounter* counter : {m_gemCurrencyCunter, m_CollectibleFinisherCounter}) {
        if (!counter)
            continue;
        // Hidden at once, set to 0 without counting, then shown. In this order the last run's
        // number is never seen running back to zero.
        counter->Hide(0.0f);
        counter->SetValue(0, true);
        counter->Show(kShowDuration);
    }
    // The win panel gets this number, so a run without a single gem must not inherit the one
    // before.
    m_currentGemCollected = 0;

    if (m_feverGaugeMoveAndFade) {
        // Hiding in no time first gives the slide a fixed start, whatever state the last run left
        // it in.
        m_feverGaugeMoveAndFade->Hide(0.0f);
        m_feverGaugeMoveAndFade->Show(kShowDuration);
    }
    if (m_feverGauge)
        m_feverGauge->ResetAll();

    if (m_finisherCannonGaugeMoveAndFade)
        m_finisherCannonGaugeMoveAndFade->Hide(0.0f);
    // Picks the version that Awake left active; the other one needs no animation.
    engine::MoveFadeElement* speed = m_useGaugeSpeed ? m_speedGaugeMoveAndFade : m_speedFeedbackMoveAndFade;
    if (speed) {
        speed->Hide(0.0f);
        speed->Show(kShowDuration);
    }
    if (m_skinCollectibleIcon)
        m_skinCollectibleIcon->HideIconInstantInHUD();
    // Instant, so a fever cut off by the end of the last run neither fades nor breathes into the
    // new one.
    if (m_feverGlow)
        m_feverGlow->Show(false, true);

    // Hints and the cannon's tap come only when their events ask.
    if (m_tutoGameplay)
        m_tutoGameplay->SetActive(false);
    if (m_scratchTutoFinisher)
        m_scratchTutoFinisher->SetActive(false);
    // The last run may have ended in the middle of a hint. Leftover flags would let the finisher's
    // hint react, or the cannon's tap count, before the event that opens them.
    m_canSlideTuto = false;
    m_slideCount = {0.0f, 0.0f};
    m_canClickSpamTuto = false;
    if (m_hitBoxSpamTuto)
        m_hitBoxSpamTuto->SetRaycastTarget(false);
    if (m_spamTutoFinisher)
        m_spamTutoFinisher->gameObject().SetActive(false);
    if (m_finisherFeedback)
        m_finisherFeedback->gameObject().SetActive(true);
}

void GamePanel::Update() {
    UpdateTutoGameplay();
    UpdateScratchTuto();
}

// Hides the first hint once the player has done what it asks, and tells the level so through
// isInTutoGameplay. It looks only while a finger is down and the hint is showing.
void GamePanel::UpdateTutoGameplay() {
    if (!m_tutoGameplay || !m_tutoGameplay->activeSelf() || !InputManager::isTouching())
        return;
    Level* level = GameManager::LiveLevel();
    if (!level)
        return;
    // The first condition works one time: m_firstTimeTutoGameplay is set with it and is not reset
    // when the panel opens again. If the hint appears later, only isTakeFirstShit takes it away.
    if ((level->isTakeFirstToothPast && !m_firstTimeTutoGameplay) || level->isTakeFirstShit) {
        m_tutoGameplay->SetActive(false);
        m_firstTimeTutoGameplay = true;
        level->isInTutoGameplay = false;
    }
}

// Adds up the moves since the finger came down and hides the hint when their sum is long enough.
// It runs only in the finisher and only after the delayed show has set m_canSlideTuto.
void GamePanel::UpdateScratchTuto() {
    if (!m_canSlideTuto || CurrentState() != GameState::Finisher)
        return;
    // The hint goes with the first real move: rubbing needs the finger on the screen (a press held on
    // from the run is not a rub), aiming the jet also takes the keys and the stick.
    const int32_t version = ApplicationManager::isInitialized() ? gameConfig().finisherVersion : 1;
    const engine::Vector2 delta = InputManager::moveDelta();
    const bool moving = InputManager::isTouching() || (version == 0 && delta != engine::Vector2(0.0f));
    // Lifting the finger clears the sum, so separate small touches don't add up to a slide.
    if (!moving) {
        m_slideCount = {0.0f, 0.0f};
        return;
    }
    m_slideCount += delta;
    // This is the length of the summed vector, not the path travelled. With a limit of 0.2, two
    // moves of 0.12 to the right give 0.24 and end the hint, while 0.15 right and 0.15 left cancel
    // out.
    if (glm::length(m_slideCount) > m_distanceSlide) {
        if (m_scratchTutoFinisher)
            m_scratchTutoFinisher->SetActive(false);
        m_canSlideTuto = false;
        m_slideCount = {0.0f, 0.0f};
    }
}

// Works during the run only, so combo changes in other states leave the gauge alone. A combo of 0
// or less passes 0 to the gauge and also stops its running effects.
void GamePanel::OnCounterRewardUpdate(int32_t combo) {
    if (!m_feverGauge || CurrentState() != GameState::InGame)
        return;
    if (combo > 0) {
        m_feverGauge->UpdateGaugeFill(-1.0f, false, true);
    } else {
        m_feverGauge->UpdateGaugeFill(0.0f, false, false);
        m_feverGauge->CancelGaugeFX();
    }
}

void GamePanel::OnIncrementalSpeedTrigger(float bonus) {
    const float step = ApplicationManager::isInitialized() ? gameConfig().incrementalValue : 0.0f;
    // Turns the bonus into a whole number of steps, cut off toward zero: a bonus of 0.6 with a
    // step of 0.25 is 2.4 and gives level 2. A step of 0 would divide by zero, so it gives level
    // 0.
    const int32_t level = step != 0.0f ? static_cast<int32_t>(bonus / step) : 0;
    if (m_useGaugeSpeed) {
        if (m_speedGauge)
            m_speedGauge->UpdateSpeed(level, true);
    } else if (m_speedFeedback) {
        m_speedFeedback->UpdateSpeed(level, true);
    }
}

// The unnamed first argument is not used. The new total is kept apart from the counter, because
// the win panel needs it even if there is no counter to show it.
void GamePanel::OnCollectGem(uint64_t, uint64_t newCount) {
    m_currentGemCollected = newCount;
    if (m_gemCurrencyCunter)
        m_gemCurrencyCunter->SetValue(newCount);
}

// The event carries no number, so the total is read from the live level. A negative count is
// raised to 0 before the cast; -1 would otherwise turn into a huge unsigned value.
void GamePanel::OnCollectibleFinisherCollected() {
    const Level* level = GameManager::LiveLevel();
    if (m_CollectibleFinisherCounter && level)
        m_CollectibleFinisherCounter->SetValue(
            static_cast<uint64_t>(std::max(level->collectibleFinisherCount, 0)));
}

void GamePanel::OnSkinCollectibleGet() {
    if (!m_skinCollectibleIcon)
        return;
    m_skinCollectibleIcon->ShowIconInHUD();
}

void GamePanel::OnShowTutoGameplay() {
    // Without an initialized application the progression counts as 0, so the hint is shown then as
    // well.
    const int32_t progression = ApplicationManager::isInitialized() ? gameData().levelProgression() : 0;
    if (progression == 0 && m_tutoGameplay)
        m_tutoGameplay->SetActive(true);
}

void GamePanel::OnEnableScratchTutoFinisher() {
    if (!gameObject().activeInHierarchy())
        return;
    // Everything waits one second, including the flag. Moves made in that second are therefore not
    // counted, and the hint can't be dismissed before it appears.
    StartSequence(AfterSeconds(1.0f, [this] {
        if (m_scratchTutoFinisher) {
            // The pressure washer is aimed by sliding; every other form is rubbed.
            const bool washer = ApplicationManager::gameSettings().finisherVersion == 0;
            // The hint is still inactive at this point, so the search has to include inactive
            // objects. The text is set before the hint is switched on, and the wrong wording never
            // shows.
            if (auto* label = m_scratchTutoFinisher->GetComponentInChildren<engine::Text>(true))
                label->SetText(washer ? "SLIDE TO\nAIM!" : "RUB THE\nTEETH!");
            m_scratchTutoFinisher->SetActive(true);
        }
        m_canSlideTuto = true;
        if (m_finisherGaugeMoveAndFade)
            m_finisherGaugeMoveAndFade->Show(kShowDuration);
    }));
}

// Hiding takes effect at once and also works on an inactive panel, because the check for that
// comes after it. Showing needs an active panel and waits one second, which keeps the last taps of
// the run from hitting the large area.
void GamePanel::OnEnableSpamTutoFinisher(bool show) {
    if (!show) {
        m_canClickSpamTuto = false;
        if (m_hitBoxSpamTuto)
            m_hitBoxSpamTuto->SetRaycastTarget(false);
        if (m_spamTutoFinisher)
            m_spamTutoFinisher->gameObject().SetActive(false);
        if (m_finisherCannonGaugeMoveAndFade)
            m_finisherCannonGaugeMoveAndFade->Hide(kShowDuration);
        return;
    }
    if (!gameObject().activeInHierarchy())
        return;
    StartSequence(AfterSeconds(1.0f, [this] {
        if (m_hitBoxSpamTuto)
            m_hitBoxSpamTuto->SetRaycastTarget(true);
        if (m_spamTutoFinisher) {
            // Switched on before the show animation is started on it.
            m_spamTutoFinisher->gameObject().SetActive(true);
            m_spamTutoFinisher->Show(0.2f);
        }
        // From here on the click counts; OnSpamTutoClick clears the flag again with the first one.
        m_canClickSpamTuto = true;
        if (m_finisherCannonGaugeMoveAndFade)
            m_finisherCannonGaugeMoveAndFade->Show(kShowDuration);
        if (m_finisherCannonGauge)
            m_finisherCannonGauge->ResetAll();
    }));
}

// Lets one tap through per showing. With the hit area off, the following taps pass to the game's
// input while the button stays in view until the finisher asks to hide it.
void GamePanel::OnSpamTutoClick() {
    if (!m_canClickSpamTuto)
        return;
    if (m_hitBoxSpamTuto)
        m_hitBoxSpamTuto->SetRaycastTarget(false);
    // Cleared before the event is raised, so a click arriving from inside one of its listeners is
    // ignored.
    m_canClickSpamTuto = false;
    PlayerCanSPamFinisherAction.Raise();
}

// Clears the run's gauges off the screen to make room for the finisher. The speed gauge is told
// before it is hidden, and only while active, since it takes part in the change to the cannon's
// power label.
void GamePanel::OnReachFinisher() {
    if (m_feverGaugeMoveAndFade)
        m_feverGaugeMoveAndFade->Hide(kShowDuration);
    if (m_speedFeedbackMoveAndFade)
        m_speedFeedbackMoveAndFade->Hide(kShowDuration);
    if (m_useGaugeSpeed) {
        if (m_speedGauge && m_speedGauge->gameObject().activeInHierarchy())
            m_speedGauge->OnReachFinisher();
        if (m_speedGaugeMoveAndFade)
            m_speedGaugeMoveAndFade->Hide(kShowDuration);
    }
}

// Takes a share of the bar, with 1 as the full bar set in OnEnable.
void GamePanel::OnGaugeFinisherChanged(float value) {
    if (m_finisherGaugeFillImg)
        m_finisherGaugeFillImg->SetFillAmount(value);
}

void GamePanel::OnGaugeFinisherSpamChanged(float value) {
    if (m_finisherCannonGauge)
        m_finisherCannonGauge->UpdateGauge(value);
}

// Comes with each tap and plays the effect only; the bar's length arrives through
// OnGaugeFinisherSpamChanged.
void GamePanel::OnPlayerInputDuringSpamFinisher() {
    if (m_finisherCannonGauge)
        m_finisherCannonGauge->OnTapFX();
}

// Works the multiplier out anew from the total of heads, so a repeated event doesn't add up: with
// 0.1 per head, 3 heads give 0.1 * 3 + 1 = 1.3. The result is also written to the live level, so
// this handler sets the value and doesn't just display it.
void GamePanel::OnHeadCleaned(int32_t headCount) {
    const float perHead = ApplicationManager::isInitialized() ? gameConfig().cannonFinisherIncPerHead : 0.1f;
    m_cannonFinisherMultiplier = perHead * static_cast<float>(headCount) + 1.0f;
    if (Level* level = GameManager::LiveLevel())
        level->currentMultiplier = m_cannonFinisherMultiplier;
    if (m_finisherFeedback)
        m_finisherFeedback->UpdateCombo(m_cannonFinisherMultiplier);
}

// Opens the screen for the result. Both open calls can come back empty, so Init runs only on a
// screen that was really opened. The win panel receives the total kept by OnCollectGem; the
// counter itself may already be on its way out.
void GamePanel::OnLevelEnd(bool won) {
    if (m_gemCurrencyCunter)
        m_gemCurrencyCunter->Hide(kShowDuration);
    if (!UIManager())
        return;
    if (won) {
        if (WinPanel* win = UIManager()->OpenPanel<WinPanel>(true, false))
            win->Init(m_currentGemCollected);
    } else {
        if (LosePopup* lose = UIManager()->OpenPopup<LosePopup>())
            lose->Init(false);
    }
}

} // namespace game
