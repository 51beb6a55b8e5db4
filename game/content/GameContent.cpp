/*
 * Connects content names to the functions that build them, and copies the parts of a built head
 * into the gameplay components that drive it. RegisterGameContent walks the style lists and
 * kEnviroLooks and hands the shared library one callback per name; the building work sits inside
 * the callbacks, each acting on the root object it is given. The callbacks hold copies of their
 * style or look, so they don't depend on the loops that made them. All entries go into one
 * library, so a style's name has to differ from the fixed names used further down.
 */
#include "game/content/GameContent.h"

#include "game/content/CannonBuilder.h"
#include "game/content/ContentStyles.h"
#include "game/content/DecorBuilder.h"
#include "game/content/FinisherBuilder.h"
#include "game/content/HeadModelBuilder.h"
#include "game/content/LevelBuilder.h"
#include "game/content/ModelKit.h"
#include "game/content/PasteBadge.h"
#include "game/content/TongueAnimation.h"
#include "game/content/ToothBrushBuilder.h"
#include "game/content/ToothBrushModelBuilder.h"
#include "game/content/TrackPieceBuilder.h"
#include "game/gameplay/CharacterModel.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/TextRewardCounter.h"
#include "game/gameplay/Tongue.h"
#include "game/gameplay/ToothBrushModel.h"

#include <string>

namespace game {

namespace {

// The per-environment looks: name suffix, tube stripe, green heap, paste stripe and trail colours.
struct EnviroLook {
    // Appended to the pickup and trail names: "Candy" gives "WhiteToothPasteCandy". Decor names
    // don't use it.
    const char* suffix;
    unsigned tubeAccent;
    unsigned green;
    // Second colour of the green pieces, passed next to `green` for both the green tube and the
    // green paste.
    unsigned cloud;
    // Shared by the white paste and the white trail, so the two match within one environment.
    unsigned pasteStripe;
    unsigned whiteTrail;
    unsigned greenTrail;
    DecorBuilder::Theme theme;
};

constexpr EnviroLook kEnviroLooks[] = {
    {"", 0x4fa8ff, 0x8fd14f, 0xb5e35a, 0x6fc3ff, 0xffffff, 0x9be05a, DecorBuilder::Theme::Bathroom},
    {"Candy", 0xff5fa2, 0x9be87a, 0xd8ff9a, 0xff7ab8, 0xfff0f8, 0xa8f07a, DecorBuilder::Theme::Candy},
    {"Beach", 0xffb347, 0x7fd36b, 0xb8e07a, 0xffd36b, 0xfffbea, 0x8fdc6a, DecorBuilder::Theme::Beach},
    {"Night", 0x7c6bff, 0x6fe05a, 0xa8ff7a, 0xb8a8ff, 0xe8f4ff, 0x7aff6a, DecorBuilder::Theme::Night},
};

// Builds the head and wires its parts into components on three objects: GpeElement, PasteBadge and
// TextRewardCounter sit on the root, CharacterModel and TongueAnimation on the inner model node,
// and Tongue on the tongue itself.
void BuildTrackHead(engine::GameObject& root, const HeadStyle& style) {
    auto* element = root.AddComponent<GpeElement>();
    element->gpeType = style.monster ? GpeType::MonsterHead : GpeType::NormalHead;
    HeadParts parts = HeadModelBuilder::Build(root, style);

    auto* model = parts.model->AddComponent<CharacterModel>();
    model->m_tongueIn = parts.tongueIn;
    model->m_tongueOut = parts.tongueOut;
    model->m_topTeeth = parts.topTeeth;
    model->m_bottomTeeth = parts.bottomTeeth;
    model->m_headSkinMeshRend = parts.headSkin;
    model->m_dirtyMouthElements = parts.dirtyMouthElements;
    model->m_humainSadColor = engine::Color::FromHex(0xb8d8c8);
    model->m_zombieSadColor = engine::Color::FromHex(0x9a8ab8);
    model->m_rightEye = parts.rightEye;
    model->m_leftEye = parts.leftEye;
    model->m_animator = parts.animator;

    auto* tongueAnimation = parts.model->AddComponent<TongueAnimation>();
    tongueAnimation->m_animator = parts.animator;
    // A head without a tongue is tolerated: the animation gets a null transform and no Tongue
    // component is added.
    tongueAnimation->m_tongue = parts.tongueOut ? &parts.tongueOut->transform() : nullptr;
    if (parts.tongueOut)
        parts.tongueOut->AddComponent<Tongue>()->m_element = element;

    element->m_characterModel = model;
    element->m_colliderTongue = parts.tongueCollider;
    element->m_cleanFx = parts.cleanFx;
    element->m_cleanFoamFx = parts.cleanFoamFx;
    element->m_dirtFoamFx = parts.dirtFoamFx;
    element->m_gemFx = parts.gemFx;
    element->m_EmojiHappy = parts.emojiHappy;
    element->m_emojiPuke = parts.emojiPuke;
    element->m_meshRenderers = parts.topTeeth;
    // Top rows come first, then bottom rows. A track head has three variants of each, so indices 0
    // to 2 are top and 3 to 5 are bottom, including the rows that are switched off.
    element->m_meshRenderers.insert(element->m_meshRenderers.end(), parts.bottomTeeth.begin(),
                                    parts.bottomTeeth.end());
    element->m_headFinisherSMR = parts.headSkin;
    // The paste this head wants, by shape as well as colour.
    auto* badge = root.AddComponent<PasteBadge>();
    badge->m_element = element;
    // The height is measured from the brushing surface so that it grows with the head: radius 1
    // gives 1.88 + 1.7 = 3.58 above the root. The flag is the inverse of `monster`, in step with
    // the gpeType chosen above.
    badge->m_badge = PasteBadge::Build(&root.transform(), !style.monster,
                                       {0, HeadModelBuilder::SurfaceHeight(style.radius) + 1.7f, 0}, 0.72f);
    auto* reward = root.AddComponent<TextRewardCounter>();
    // Lower than the badge: radius 1 gives 1.88 + 0.6 = 2.48, which leaves the badge 1.1 higher at
    // any radius.
    reward->m_popCounterWorldHeight = HeadModelBuilder::SurfaceHeight(style.radius) + 0.6f;
    element->m_textRewardCounter = reward;
}

void BuildBrushSkin(engine::GameObject& root, const BrushStyle& style) {
    auto* model = root.AddComponent<ToothBrushModel>();
    model->m_head = ToothBrushModelBuilder::Build(root, style);
}

// Registers six pickup and trail names and one decor name for a look, so the four looks add 28
// entries.
void RegisterEnviro(ContentLibrary& library, const EnviroLook& look) {
    const std::string s = look.suffix;
    library.Register("WhiteToothPaste" + s, [look](engine::GameObject& root) {
        TrackPieceBuilder::BuildWhiteToothPaste(root, look.tubeAccent);
    });
    library.Register("GreenToothPaste" + s, [look](engine::GameObject& root) {
        TrackPieceBuilder::BuildGreenToothPaste(root, look.green, look.cloud);
    });
    // The body of the white paste is white in each environment; only the stripe follows the look.
    library.Register("PasteWhite" + s, [look](engine::GameObject& root) {
        TrackPieceBuilder::BuildPaste(root, 0xffffff, look.pasteStripe);
    });
    library.Register("PasteGreen" + s, [look](engine::GameObject& root) {
        TrackPieceBuilder::BuildPaste(root, look.green, look.cloud, true);
    });
    library.Register("WhitePasteTrail" + s, [look](engine::GameObject& root) {
        TrackPieceBuilder::BuildTrail(root, look.whiteTrail, look.pasteStripe);
    });
    library.Register("GreenPasteTrail" + s, [look](engine::GameObject& root) {
        TrackPieceBuilder::BuildTrail(root, look.greenTrail, look.green);
    });
    // Indexed by the numeric value of the theme, not by the row in kEnviroLooks, so the order here
    // must follow the Theme enum. A new theme needs its name at the matching position, or the
    // lookup takes a wrong name or runs past the array.
    const char* decorNames[] = {"DecorBathroom", "DecorCandy", "DecorBeach", "DecorNight"};
    library.Register(
        decorNames[static_cast<int>(look.theme)],
        [theme = look.theme](engine::GameObject& root) { DecorBuilder::BuildBackdrop(root, theme); });
}

} // namespace

void RegisterGameContent() {
    ContentLibrary& library = ContentLibrary::Shared();

    // Human and monster heads use the same builder; the style's `monster` flag makes the
    // difference inside it.
    for (const HeadStyle& style : ContentStyles::HumanHeads())
        library.Register(style.name, [style](engine::GameObject& root) { BuildTrackHead(root, style); });
    for (const HeadStyle& style : ContentStyles::MonsterHeads())
        library.Register(style.name, [style](engine::GameObject& root) { BuildTrackHead(root, style); });
    // Row heads don't pass through BuildTrackHead, so they don't get the gameplay components it
    // adds.
    for (const HeadStyle& style : ContentStyles::FinisherRowHeads())
        library.Register(style.name,
                         [style](engine::GameObject& root) { FinisherBuilder::BuildRowHead(root, style); });
    for (const BrushStyle& style : ContentStyles::ToothBrushes())
        library.Register(style.name, [style](engine::GameObject& root) { BuildBrushSkin(root, style); });

    library.Register("CannonClassic", [](engine::GameObject& root) {
        CannonBuilder::Build(root, CannonBuilder::Look::Classic);
    });
    library.Register("CannonBubble", [](engine::GameObject& root) {
        CannonBuilder::Build(root, CannonBuilder::Look::Bubble);
    });
    library.Register("CannonPirate", [](engine::GameObject& root) {
        CannonBuilder::Build(root, CannonBuilder::Look::Pirate);
    });
    library.Register("CannonLaser", [](engine::GameObject& root) {
        CannonBuilder::Build(root, CannonBuilder::Look::Laser);
    });

    for (const EnviroLook& look : kEnviroLooks)
        RegisterEnviro(library, look);

    // These builders need nothing but the root, so they are registered directly, without a
    // capturing callback.
    library.Register("Obstacle", &TrackPieceBuilder::BuildObstacle);
    library.Register("CollectibleFinisher", &TrackPieceBuilder::BuildCollectibleFinisher);
    library.Register("SkinCollectible", &TrackPieceBuilder::BuildSkinCollectible);
    library.Register("FinishLine", &TrackPieceBuilder::BuildFinishLine);
    library.Register("FinishLineConfetti", &TrackPieceBuilder::BuildFinishLineFx);
    library.Register("Confetti", &TrackPieceBuilder::BuildConfetti);
    library.Register("Gem", &TrackPieceBuilder::BuildGem);
    library.Register("ToothBrush", &ToothBrushBuilder::Build);
    library.Register("Finisher", &FinisherBuilder::Build);

    library.SetLevelRecipe(&LevelBuilder::Build);
}

} // namespace game
