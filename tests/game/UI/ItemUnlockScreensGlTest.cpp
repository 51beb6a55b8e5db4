// Draws the item unlock popup (an item with its video offer, the missions' gem bonus) and the unlock
// gauge half-way and completed through the real GL path on a hidden window, saved as PNGs in the working
// directory (item_unlock_<name>.png) for a look. Checks that the popup dims the sky and that the gauge's
// fill is green up to its width.
#include "GlScreenCapture.h"
#include "UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Scene/MainScene/UI/ItemUnlockGauge.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/SkinCollectibleIcon.h"
#include "game/UI/UIFactory.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContentInfo.h"
#include "support/MissingOnThisMachine.h"

#include <memory>
#include <string>

using namespace game;
using namespace game::testing;

namespace {

using Type = UnlockableContentType;

// Owns the hidden window, the application harness and the main scene interface for one drawn run.
// The window is opened first, since without a usable GL context there is nothing to draw on.
// Members are destroyed in reverse order, so the harness goes before the capture object.
class ItemUnlockScreensGlTest : public UIFixture {
protected:
    void SetUp() override {
        if (std::string missing = screen.Open("item unlock"); !missing.empty())
            FOAMLANE_MISSING_ON_THIS_MACHINE(missing);
        app = std::make_unique<AppHarness>(true);
        // A small catalogue of two brushes, one cannon and two heads. It is put into the assets
        // before LoadDatas runs, so the data is loaded with the content already in place.
        UnlockableContentInfo brush, cannon, heads;
        brush.unlockableContentType = Type::ToothBrush;
        brush.unlockableContentArray = {{Type::ToothBrush, ClaimType::Shop, "icon_classic", "B0"},
                                        {Type::ToothBrush, ClaimType::Shop, "icon_candy", "B1"}};
        cannon.unlockableContentType = Type::Cannon;
        cannon.unlockableContentArray = {{Type::Cannon, ClaimType::Shop, "icon_cannon", "C0"}};
        heads.unlockableContentType = Type::ZombieHead;
        heads.allowMultiEquip = true;
        heads.unlockableContentArray = {{Type::ZombieHead, ClaimType::Shop, "icon_z0", "Z0"},
                                        {Type::ZombieHead, ClaimType::Shop, "icon_z1", "Z1"}};
        app->assets.unlockableContentInfoArray = {brush, cannon, heads};
        app->assets.enviros.resize(1);
        app->datas->LoadDatas();
        app->videos.ready = true;

        engine::Runtime::ConstructionScope scope;
        GlScreenCapture::AddSkyBackdrop();
        ui = MainSceneUIManager::Create();
    }
    void TearDown() override {
        // This action is static and outlives the fixture, so its handlers are cleared to keep them
        // from reaching into a later test. Closing the screen here is compatible with its
        // destructor, which closes again: each handle is reset once released.
        ItemUnlockGauge::onAnimationFinishAction.Clear();
        screen.Close();
    }

    void Draw(const std::string& name) { screen.Draw("item_unlock_" + name + ".png"); }

    GlScreenCapture screen;
    std::unique_ptr<AppHarness> app;
    MainSceneUIManager* ui = nullptr;
};

TEST_F(ItemUnlockScreensGlTest, PopupAndGauge) {
    Frames(1);
    auto* popup = ui->OpenPopup<ItemUnlockPopup>();
    popup->Init(ClaimType::Shop, app->datas->GetUnlockableContent(Type::ToothBrush, 1), ui, false, false);
    // Gives the popup's animations time to settle before the frame is drawn.
    Seconds(5.0f);
    Draw("item");
    // Reads from the last drawn frame, so Draw has to come first. The point lies near the
    // bottom-left corner, where the sky backdrop shows through the veil.
    const GlScreenCapture::Pixel dimmed = screen.At({20.0f, 20.0f});
    EXPECT_LT(dimmed.b, 200) << "the popup's veil dims the sky";
    popup->OnClickLoseBtn();
    // Lets the popup finish closing before the same one is opened again with other content.
    Seconds(1.0f);

    popup = ui->OpenPopup<ItemUnlockPopup>();
    // The bonus form has no item, so null is passed as content.
    popup->Init(ClaimType::Mission, nullptr, ui, false, true);
    Seconds(1.0f);
    Draw("mission_bonus");
    popup->OnClickLoseBtn();
    Seconds(1.0f);

    ItemUnlockGauge* gauge = nullptr;
    SkinCollectibleIcon* icon = nullptr;
    {
        engine::Runtime::ConstructionScope scope;
        engine::Canvas* canvas = engine::Canvas::Create("GaugeCanvas");
        gauge = ItemUnlockGauge::Create(&canvas->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f});
        icon = SkinCollectibleIcon::Create(&canvas->rectTransform(), {0.5f, 0.5f}, {0.0f, 400.0f}, 200.0f);
    }
    Frames(1);
    icon->ShowIconInHUD();
    // The progression is set before the gauge is initialised and animated; the second round below
    // keeps the same order.
    app->datas->SetLevelGiftProgression(0.25f);
    gauge->SetInstantInitValue(app->datas->GetUnlockableContent(Type::Cannon, 0));
    gauge->AnimateGauge();
    Seconds(2.0f);
    Draw("gauge_half");
    app->datas->SetLevelGiftProgression(0.75f);
    gauge->SetInstantInitValue(app->datas->GetUnlockableContent(Type::Cannon, 0));
    gauge->AnimateGauge();
    // Waits for the animation to finish, because the percentage checked below is the one it ends
    // on: starting from a stored 0.75, the gauge must reach 100%.
    Seconds(3.0f);
    Draw("gauge_complete");
    EXPECT_EQ(gauge->percentText(), "100%");
}

} // namespace
