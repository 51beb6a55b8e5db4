// The 3D item preview of the item-unlock popup. Without GL: the stage builds only the item's looks on
// its own layer (no gameplay behaviour, collider or particle alive, no run toothbrush registered), falls
// back cleanly for items it cannot show, turns, and leaves no object behind; the popup keeps its icon
// while nothing renders. With GL (hidden window): the popup shows a toothbrush skin and a cannon in the
// picture, whole and upright, saved as item_unlock_preview_<name>.png in the working directory.
#include "game/Scene/MainScene/UI/ItemPreviewStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/GlScreenCapture.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UITestSupport.h"
#include "game/content/GameContent.h"
#include "game/core/UnlockableContentInfo.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/ToothBrush.h"
#include "support/MissingOnThisMachine.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

using Type = UnlockableContentType;

// The real content library and a catalog naming real templates, plus a few the stage must refuse.
void FillCatalog(AppHarness& app) {
    // The tests pick items by their position in these arrays, so the order is part of the tests:
    // toothbrush 0 can be shown, toothbrushes 1 to 3 are the ones the stage must refuse. Append
    // new entries at the end or adapt the indices.
    UnlockableContentInfo brush, cannon, heads;
    brush.unlockableContentType = Type::ToothBrush;
    brush.unlockableContentArray = {{Type::ToothBrush, ClaimType::Shop, "icon_candy", "ToothBrushCandy"},
                                    {Type::ToothBrush, ClaimType::Shop, "icon_typo", "ToothBrushTypo"},
                                    // The run's toothbrush itself: a scene manager, not an item's model.
                                    {Type::ToothBrush, ClaimType::Shop, "icon_run", "ToothBrush"},
                                    {Type::ToothBrush, ClaimType::Shop, "icon_empty", "NoMesh"}};
    cannon.unlockableContentType = Type::Cannon;
    cannon.unlockableContentArray = {{Type::Cannon, ClaimType::Shop, "icon_pirate", "CannonPirate"}};
    heads.unlockableContentType = Type::ZombieHead;
    heads.allowMultiEquip = true;
    heads.unlockableContentArray = {{Type::ZombieHead, ClaimType::Shop, "icon_horns", "ZombieHeadHorns"}};
    app.assets.unlockableContentInfoArray = {brush, cannon, heads};
    app.assets.enviros.resize(1);
    app.datas->LoadDatas();
    RegisterGameContent();
    // This template is registered, unlike ToothBrushTypo, but it builds nothing except an empty
    // child. It covers an item that can be found and still has nothing to draw.
    ContentLibrary::Shared().Register(
        "NoMesh", [](engine::GameObject& root) { engine::GameObject::Create("Empty", &root.transform()); });
}

// Fixture without a window: each test gets its own harness, a filled catalog and a main camera,
// and creates the stage or the popup itself. No render hook is added here, so nothing draws the
// stage's picture.
class ItemPreviewStageTest : public UIFixture {
protected:
    void SetUp() override {
        app = std::make_unique<AppHarness>(false);
        FillCatalog(*app);
        // The scene's camera exists before any stage does, so the first test can check that its
        // culling mask leaves out the preview layer.
        mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        Frames(1);
    }
    void TearDown() override {
        app.reset();
        // The library is shared by the whole process, so templates registered for one test would
        // still be there in the next.
        ContentLibrary::Shared().Clear();
    }

    const UnlockableContent* Item(Type type, int index) const {
        return app->datas->GetUnlockableContent(type, index);
    }

    std::unique_ptr<AppHarness> app;
    engine::Camera* mainCamera = nullptr;
};

// One stage shows three items in a row with no Hide between them. Each Show therefore also has to
// replace the model before it, and the object count at the end tells whether one was left over.
TEST_F(ItemPreviewStageTest, BuildsOnlyTheItemsLooksOnItsOwnLayerAndTurns) {
    ItemPreviewStage* stage = ItemPreviewStage::Create();
    Frames(1);
    // Counted once the stage exists and a frame has passed, so the stage's own objects are in the
    // number and only models can change it.
    const size_t baseline = runtime.objectCount();

    for (const UnlockableContent* item :
         {Item(Type::ToothBrush, 0), Item(Type::Cannon, 0), Item(Type::ZombieHead, 0)}) {
        SCOPED_TRACE(item->contentToLoad);
        ASSERT_TRUE(stage->Show(item));
        // Frames pass before the checks, so a behaviour left alive would have had its chance to
        // run and register itself.
        Frames(2);
        engine::GameObject* model = stage->model();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->activeInHierarchy());
        EXPECT_TRUE(stage->camera()->isActiveAndEnabled());
        // Equality, not just a set bit: the stage's camera draws its own layer and nothing else of
        // the scene.
        EXPECT_EQ(stage->camera()->cullingMask, engine::LayerMask::FromLayer(GameLayers::kItemPreview));
        EXPECT_EQ(mainCamera->cullingMask & engine::LayerMask::FromLayer(GameLayers::kItemPreview), 0u)
            << "the scene's camera must not draw the stage";
        EXPECT_LT(model->transform().position().y, -400.0f);
        EXPECT_FALSE(model->GetComponentsInChildren<engine::MeshRenderer>().empty());
        // Walks the model's whole tree with a stack: take the last transform, check it, push its
        // children. Every object has to be checked, because the camera draws a single layer and a
        // child left on another one would be missing from the picture.
        std::vector<engine::Transform*> open{&model->transform()};
        while (!open.empty()) {
            engine::Transform* at = open.back();
            open.pop_back();
            EXPECT_EQ(at->gameObject().layer(), GameLayers::kItemPreview) << at->gameObject().name();
            open.insert(open.end(), at->children().begin(), at->children().end());
        }
        for (engine::Component* c : model->GetComponentsInChildren<engine::Component>(true)) {
            // Renderers and filters are the exceptions and everything else must be off, so a
            // component type added to a template later is covered without being named here.
            const bool looks = dynamic_cast<engine::MeshRenderer*>(c) || dynamic_cast<engine::MeshFilter*>(c);
            if (!looks) {
                EXPECT_FALSE(c->isActiveAndEnabled()) << "alive on " << c->gameObject().name();
            }
        }
        EXPECT_EQ(ToothBrush::instance, nullptr);
    }

    // It turns about the vertical axis at its speed.
    engine::Transform& turntable = *stage->model()->transform().parent()->parent();
    // The turn is measured by rotating the forward axis before and after one second and taking the
    // angle between the two. The turntable is reached as the model's grandparent, so a change to
    // the levels above the model has to be followed here.
    const engine::Vector3 before = turntable.rotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
    Seconds(1.0f);
    const engine::Vector3 after = turntable.rotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. A dot of 0.866 gives 0.524 radians, about 30 degrees. The angle lies
    // between 0 and 180, so the comparison holds for turn speeds in that range.
    const float turned = std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f)) * engine::math::kRad2Deg;
    EXPECT_NEAR(turned, ItemPreviewStage::kTurnSpeed, 2.0f);
    // A forward axis that keeps a height of 0 has turned about the vertical only; a tilt would
    // raise or lower it.
    EXPECT_NEAR(after.y, 0.0f, 1e-4f);

    stage->Hide();
    Frames(1);
    EXPECT_FALSE(stage->showing());
    EXPECT_FALSE(stage->camera()->isActiveAndEnabled());
    EXPECT_EQ(runtime.objectCount(), baseline) << "every model shown was taken down";
}

// Every refused item is shown over a cannon that worked, so each case checks both the refusal and
// the removal of the model that was there.
TEST_F(ItemPreviewStageTest, ItemsItCannotShowLeaveNothingBehind) {
    ItemPreviewStage* stage = ItemPreviewStage::Create();
    Frames(1);
    const size_t baseline = runtime.objectCount();
    struct Case {
        const char* name;
        const UnlockableContent* item;
    };
    const Case cases[] = {
        {"no item", nullptr},
        {"unregistered template", Item(Type::ToothBrush, 1)},
        {"the run's toothbrush", Item(Type::ToothBrush, 2)},
        {"no mesh", Item(Type::ToothBrush, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown over a model: the model goes too.
        ASSERT_TRUE(stage->Show(Item(Type::Cannon, 0)));
        EXPECT_FALSE(stage->Show(c.item));
        Frames(2);
        EXPECT_FALSE(stage->showing());
        EXPECT_FALSE(stage->camera()->isActiveAndEnabled());
        EXPECT_EQ(ToothBrush::instance, nullptr);
        // The count also covers whatever a refused template may have built before it was turned
        // down.
        EXPECT_EQ(runtime.objectCount(), baseline);
    }
}

// One popup goes through three states by repeated Init calls: an item, no item, and an item again.
// The last one makes sure the stage is running when the popup closes.
TEST_F(ItemPreviewStageTest, PopupKeepsItsIconWhileNothingRendersAndStopsTheStageWhenClosed) {
    MainSceneUIManager* ui = MainSceneUIManager::Create();
    Frames(1);
    ItemUnlockPopup* popup = ui->OpenPopup<ItemUnlockPopup>();
    popup->Init(ClaimType::Shop, Item(Type::Cannon, 0), ui, false, true);
    Frames(3);
    ASSERT_NE(popup->previewStage(), nullptr);
    // The stage counts as showing once it holds a model, whether or not a picture was drawn. That
    // is why this is true while the icon is still the visible part.
    EXPECT_TRUE(popup->previewStage()->showing());
    EXPECT_TRUE(popup->icon()->gameObject().activeInHierarchy()) << "no GL: the icon stands in";
    EXPECT_FALSE(popup->previewImage()->gameObject().activeSelf());

    // The gem bonus has no item: the stage stops.
    popup->Init(ClaimType::Mission, nullptr, ui, false, true);
    Frames(1);
    EXPECT_FALSE(popup->previewStage()->showing());

    popup->Init(ClaimType::Shop, Item(Type::ToothBrush, 0), ui, false, true);
    Frames(1);
    EXPECT_TRUE(popup->previewStage()->showing());
    popup->OnClickLoseBtn();
    Seconds(1.0f);
    // Closing deactivates the popup instead of destroying it, so its stage can still be asked
    // below. The second before this leaves time for the closing to finish.
    ASSERT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(popup->previewStage()->showing());
    EXPECT_FALSE(popup->previewStage()->camera()->isActiveAndEnabled());
    EXPECT_EQ(ToothBrush::instance, nullptr);
}

// ---------------------------------------------------------------- GL

class ItemPreviewStageGlTest : public UIFixture {
protected:
    // The order matters: the window brings the GL context the renderer needs, and the renderer
    // must be ready before the hook that calls it is added. A machine lacking either one is
    // reported with the reason.
    void SetUp() override {
        if (std::string missing = screen.Open("item preview"); !missing.empty())
            FOAMLANE_MISSING_ON_THIS_MACHINE(missing);
        std::string error;
        if (!renderer.Initialize(error))
            FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no 3D renderer: ") + error);
        // With this hook the runtime's frames draw through the renderer, which is what fills the
        // stage's texture while the test merely lets time pass.
        runtime.AddRenderHook([this] { renderer.Render(GlScreenCapture::kWidth, GlScreenCapture::kHeight); });
        app = std::make_unique<AppHarness>(false);
        FillCatalog(*app);
        engine::Runtime::ConstructionScope scope;
        GlScreenCapture::AddSkyBackdrop();
        ui = MainSceneUIManager::Create();
    }
    void TearDown() override {
        // The hook calls the renderer, so it goes first. The window closes last, because the
        // renderer needs the GL context to release what it holds there.
        runtime.ClearRenderHooks();
        app.reset();
        ContentLibrary::Shared().Clear();
        renderer.Shutdown();
        screen.Close();
    }

    // The stage's picture as drawn last, RGBA rows from the bottom.
    std::vector<uint8_t> ReadPreview(const engine::RenderTexture& texture) {
        // The cast comes first so that the whole product is computed as size_t; a picture of 512
        // by 512 takes 1048576 bytes.
        std::vector<uint8_t> pixels(static_cast<size_t>(texture.width()) * texture.height() * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer());
        // Rows are written without padding, which the index formula in the test relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Back to the window's framebuffer, so later drawing does not land in the stage's texture.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    }

    GlScreenCapture screen;
    engine::Renderer renderer;
    std::unique_ptr<AppHarness> app;
    MainSceneUIManager* ui = nullptr;
};

// Checks each item twice: first the stage's own texture, by the shape of its opaque part, then the
// screen, by comparing colours at matching places.
TEST_F(ItemPreviewStageGlTest, PopupShowsTheItemWholeAndUpright) {
    struct Case {
        const char* name;
        Type type;
    };
    const Case cases[] = {
        {"toothbrush", Type::ToothBrush}, {"cannon", Type::Cannon}, {"head", Type::ZombieHead}};
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemUnlockPopup* popup = ui->OpenPopup<ItemUnlockPopup>();
        popup->Init(ClaimType::Shop, app->datas->GetUnlockableContent(c.type, 0), ui, false, true);
        Seconds(2.0f);
        screen.Draw(std::string("item_unlock_preview_") + c.name + ".png");
        ASSERT_TRUE(popup->previewImage()->gameObject().activeInHierarchy());
        EXPECT_FALSE(popup->icon()->gameObject().activeSelf());

        // In the picture: the item covers a good part, touches no edge (not cut off), and is large.
        const engine::RenderTexture& texture = *popup->previewStage()->texture();
        const int w = texture.width(), h = texture.height();
        const std::vector<uint8_t> picture = ReadPreview(texture);
        // Alpha is the fourth byte of a pixel. With a width of 512, pixel (3, 2) has it at (2 *
        // 512 + 3) * 4 + 3 = 4111. Row 0 is the bottom one.
        auto alpha = [&](int x, int y) { return picture[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
        // The start values let the first covered pixel set both limits. If nothing is covered, top
        // - bottom is negative and the height check fails as well.
        int covered = 0, edge = 0, top = -1, bottom = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (alpha(x, y) < 128)
                    continue;
                ++covered;
                // Adds 1 for a covered pixel in the two-pixel border on any side.
                edge += x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
        // At least a twentieth of the picture: for 512 by 512, more than 13107 pixels.
        EXPECT_GT(covered, w * h / 20);
        EXPECT_EQ(edge, 0) << "the item is cut off";
        EXPECT_GT(top - bottom, h / 2) << "the item is small in its picture";

        // On screen, where the picture is opaque all around, the screen shows its colour at the same
        // place: the picture is there, the right way up.
        const engine::Rect rect = engine::RectTransform::Of(popup->previewImage()->gameObject()).ScreenRect();
        int samples = 0, matches = 0;
        for (int gy = 1; gy < 24; ++gy)
            for (int gx = 1; gx < 24; ++gx) {
                // Grid points lie at 1/24 to 23/24 of each side. For a width of 512 they run from
                // 21 to 490, so the 9 by 9 block around each stays inside. That needs a picture
                // larger than 96 pixels each way.
                const int tx = gx * w / 24, ty = gy * h / 24;
                int sum[3] = {0, 0, 0}, opaque = 0;
                for (int dy = -4; dy <= 4; ++dy)
                    for (int dx = -4; dx <= 4; ++dx) {
                        const uint8_t* p = &picture[(static_cast<size_t>(ty + dy) * w + tx + dx) * 4];
                        opaque += p[3] == 255;
                        for (int k = 0; k < 3; ++k)
                            sum[k] += p[k];
                    }
                // A block with any pixel not fully opaque is skipped, since the popup's background
                // would mix into the colour on screen.
                if (opaque < 81)
                    continue;
                ++samples;
                // The same fraction of the image's rectangle as of the texture. A picture drawn
                // upside down would be compared with its opposite half and lose its matches.
                const GlScreenCapture::Pixel s =
                    screen.At({rect.x + rect.width * static_cast<float>(gx) / 24.0f,
                               rect.y + rect.height * static_cast<float>(gy) / 24.0f});
                // The block's average must be within 39 of the screen's value in each channel: a
                // sum of 16200 is an average of 200 and accepts 161 to 239.
                matches += std::abs(s.r - sum[0] / 81) < 40 && std::abs(s.g - sum[1] / 81) < 40 &&
                           std::abs(s.b - sum[2] / 81) < 40;
            }
        // Enough samples for the ratio to mean something. With 40 samples, more than 30 have to
        // match, which leaves room for spots where the colour changes sharply.
        EXPECT_GT(samples, 8);
        EXPECT_GT(matches, samples * 3 / 4);

        popup->OnClickLoseBtn();
        Seconds(1.0f);
    }
}

} // namespace
