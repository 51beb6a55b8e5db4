// Draws a small screen through the real GL path on a hidden window (SDL's offscreen driver under CTest)
// and checks the pixels. The frame is saved as ui_renderer_frame.png in the working directory.
#include "UiTestSupport.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GpuContext.h"
#include "engine/ui/Font.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "support/MissingOnThisMachine.h"

#include <SDL2/SDL.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <vector>

using namespace engine;
using engine::testing::UiTest;

namespace {

// The same size as the screen UiTest sets up, so the ScreenRect of an element can be used directly
// as pixel coordinates in the frame.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Pixel {
    int r, g, b, a;
};

// Gives each test its own hidden window and GLES 3 context. A test renders, copies the frame into
// m_pixels with ReadFrame, and then looks at single pixels with At or counts matching ones with
// CountIn; neither sees anything drawn after the last ReadFrame.
class UiRendererGlTest : public UiTest {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no SDL video: ") + SDL_GetError());
        // SDL applies these attributes when a window and context are created, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        m_window = SDL_CreateWindow("ui test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_window)
            FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no GL window: ") + SDL_GetError());
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context)
            FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no GLES 3 context: ") + SDL_GetError());
        SDL_GL_MakeCurrent(m_window, m_context);
        // Entry points are looked up only after the context has been made current, and each of
        // them must be found before any GL call is made.
        if (GpuContext::ResolveEntryPoints(&SDL_GL_GetProcAddress) != GpuContext::EntryPointCount())
            FOAMLANE_MISSING_ON_THIS_MACHINE("the GL driver lacks OpenGL ES 3 functions");
        // GL objects made from here on belong to this context, and are not released through it once gone.
        GpuContext::OnCreated();
        if (!Font::Default())
            FOAMLANE_MISSING_ON_THIS_MACHINE("no interface font installed");
    }

    // GoogleTest runs this even when SetUp left early, hence the null checks. The renderer lets go
    // of its GL objects while the context still exists; as a member it is destroyed only after
    // this method, when it would be too late.
    void TearDown() override {
        if (m_context) {
            renderer.Release();
            GpuContext::OnDestroyed();
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window)
            SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void ReadFrame() {
        m_pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        // Rows are stored without padding, which the index arithmetic in At and SavePng takes for
        // granted.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }
    // Origin bottom-left, as the interface counts.
    Pixel At(int x, int y) const {
        // Four bytes per pixel, row after row from the bottom: At(2, 1) starts at byte (540 + 2) *
        // 4 = 2168. There is no range check, so callers must stay inside the frame.
        const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // PNG rows run from the top down while the frame starts at the bottom, so the rows are swapped
    // over: output row 0 is frame row 959.
    void SavePng(const char* path) const {
        std::vector<uint8_t> flipped(m_pixels.size());
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&m_pixels[static_cast<size_t>(kHeight - 1 - y) * kWidth * 4], kWidth * 4,
                        &flipped[static_cast<size_t>(y) * kWidth * 4]);
        stbi_write_png(path, kWidth, kHeight, 4, flipped.data(), kWidth * 4);
    }
    // Edges are cut to whole pixels and the upper ones are excluded, so a rect on whole pixels
    // visits exactly width times height of them. The rect must lie within the frame.
    template <typename Test>
    int CountIn(const Rect& r, Test test) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }

    // The value doubles as the object's name, and the label fills its parent, so the parent's rect
    // decides where the text goes. Outline and shadow grow with the font size: at 150 the outline
    // is 13.5 units wide and the shadow drops by 12.
    Text* Label(RectTransform* parent, const std::string& value, float size,
                TextAnchor anchor = TextAnchor::MiddleCenter) {
        Text* text = RectTransform::Create(value, parent)->gameObject().AddComponent<Text>();
        text->rectTransform().StretchToParent();
        text->SetText(value);
        text->SetFontSize(size);
        text->SetAlignment(anchor);
        text->SetColor({1, 1, 1, 1});
        text->SetOutlineColor(Color::FromHex(0x2A1F4A));
        text->SetOutlineWidth(size * 0.09f);
        text->SetShadowColor({0.1f, 0.05f, 0.25f, 0.45f});
        text->SetShadowOffset({0, -size * 0.08f});
        text->SetRaycastTarget(false);
        return text;
    }

    UiRenderer renderer;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::vector<uint8_t> m_pixels;
};

TEST_F(UiRendererGlTest, DrawsShapesTextAndIconsWhereTheLayoutPutsThem) {
    Canvas* canvas = MakeCanvas();
    RectTransform& root = Root(canvas);

    // The sky comes first because the elements made after it must cover it. Its zero size does not
    // matter, as it is stretched over the whole canvas next.
    Image* sky = MakeImage("Sky", &root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::FromHex(0x4FA8F0));
    sky->rectTransform().StretchToParent();
    sky->SetTopHighlight(0.45f);

    RectTransform* titleArea = MakeRect("Title", &root, {0.5f, 1}, {0, -140}, {1000, 220});
    Label(titleArea, "FOAM LANE", 150);

    // A gem counter pill in the top-right corner.
    Image* pill = MakeImage("GemCounter", &root, {1, 1}, {-30, -330}, {330, 100}, {0.12f, 0.1f, 0.3f, 0.55f});
    // Half of the pill's height of 100, which turns its ends into half circles.
    pill->SetCornerRadius(50);
    // At 120 units the gem is taller than the pill, and the offset of -10 lets it stick out on the
    // left.
    Image* gem = MakeImage("Gem", &pill->rectTransform(), {0, 0.5f}, {-10, 0}, {120, 120});
    gem->SetSprite(IconFactory::Get(Icon::Gem));
    RectTransform* amount = MakeRect("Amount", &pill->rectTransform(), {1, 0.5f}, {-24, 0}, {200, 100});
    Label(amount, "1250", 70, TextAnchor::MiddleRight);

    // Pure red without rounding or outline, so that its pixels can be compared exactly later on.
    Image* red = MakeImage("Red", &root, {0.5f, 0.5f}, {-330, 420}, {200, 200}, {1, 0, 0, 1});

    Image* play =
        MakeImage("PlayButton", &root, {0.5f, 0.5f}, {0, -250}, {620, 210}, Color::FromHex(0x5BD84A));
    play->SetCornerRadius(64);
    play->SetBottomEdge(26);
    play->SetTopHighlight(0.3f);
    play->SetOutlineWidth(7);
    play->SetOutlineColor(Color::FromHex(0x2A1F4A));
    RectTransform* playLabel = RectTransform::Create("PlayLabel", &play->rectTransform());
    // The inset of 26 matches the button's bottom edge.
    playLabel->StretchToParent(0, 26, 0, 0);
    Text* playText = Label(playLabel, "PLAY", 120);

    // A row of icons laid out by a group, inside a rounded panel.
    Image* shelf = MakeImage("Shelf", &root, {0.5f, 0.5f}, {0, 130}, {1000, 300}, {1, 1, 1, 0.9f});
    shelf->SetCornerRadius(40);
    shelf->SetBottomEdge(14);
    shelf->SetBottomEdgeColor(Color::FromHex(0xB9C7E6));
    auto* row = shelf->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({30, 30, 20, 34});
    row->SetSpacing(12);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // Without forced expansion the icons keep their preferred size and stay together in the
    // middle: seven of 118 plus six gaps of 12 take 898 units, which fits the panel's 1000 with
    // its padding.
    row->SetChildForceExpand(false, false);
    for (Icon icon :
         {Icon::Star, Icon::Padlock, Icon::Video, Icon::Chest, Icon::Trophy, Icon::Gear, Icon::Coin}) {
        // The 10 by 10 size is only a start; the preferred size on the LayoutElement tells the
        // group how large the icon should be.
        Image* image = MakeImage(std::string(IconFactory::Name(icon)), &shelf->rectTransform(), {0.5f, 0.5f},
                                 {0, 0}, {10, 10});
        image->SetSprite(IconFactory::Get(icon));
        image->gameObject().AddComponent<LayoutElement>()->SetPreferredSize(118, 118);
    }

    // A progress bar and a radial timer, both fills; the bar's fill is masked by its track.
    Image* track =
        MakeImage("Track", &root, {0.5f, 0.5f}, {-120, -560}, {640, 70}, {0.12f, 0.1f, 0.3f, 0.6f});
    track->SetCornerRadius(35);
    track->gameObject().AddComponent<RectMask>();
    // The fill is 20 units smaller than its track in both directions, which leaves a margin of 10
    // all round.
    Image* fill =
        MakeImage("Fill", &track->rectTransform(), {0.5f, 0.5f}, {0, 0}, {620, 50}, Color::FromHex(0xFFB02E));
    fill->SetCornerRadius(25);
    fill->SetTopHighlight(0.35f);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.65f);
    Image* timer = MakeImage("Timer", &root, {0.5f, 0.5f}, {330, -560}, {150, 150}, Color::FromHex(0xFF5E7A));
    timer->SetSprite(IconFactory::Get(Icon::Circle));
    // No fill method is chosen here, unlike for the bar, so the timer uses the one an Image starts
    // with.
    timer->SetType(Image::Type::Filled);
    timer->SetFillAmount(0.7f);
    // Only the first entry spells out std::pair. The list's element type is deduced from it, and
    // the bare braces after it convert to that type.
    for (auto [icon, x] : {std::pair{Icon::ArrowLeft, -300.0f},
                           {Icon::Check, -100.0f},
                           {Icon::Cross, 100.0f},
                           {Icon::ArrowRight, 300.0f}})
        MakeImage("Small", &root, {0.5f, 0}, {x, 90}, {120, 120})->SetSprite(IconFactory::Get(icon));

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The buffers are never swapped, so the pixels read back below are the ones this call has just
    // drawn.
    renderer.Render(Canvas::SortedCanvases(), kWidth, kHeight);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ReadFrame();
    SavePng("ui_renderer_frame.png");

    // The whole screen in a handful of draw calls, shapes and text apart: the screen, the labels over it,
    // the masked fill, and the gem counter (its box overlaps the title's) with its amount.
    EXPECT_LE(renderer.lastDrawCalls(), 5);

    // The red square is red where the layout put it.
    Rect redRect = red->rectTransform().ScreenRect();
    Pixel centre = At(static_cast<int>(redRect.center().x), static_cast<int>(redRect.center().y));
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    // Every pixel of the square must match, not just its centre. This requires its edges to fall
    // on whole pixels, with no blending along them.
    EXPECT_EQ(CountIn(redRect, [](Pixel p) { return p.r == 255 && p.g == 0 && p.b == 0; }),
              static_cast<int>(redRect.width * redRect.height));

    // The label has white fill and dark outline pixels inside its rect.
    Rect labelRect = playText->rectTransform().ScreenRect();
    // Both tests leave room for blended edges. The outline colour 0x2A1F4A is (42, 31, 74), under
    // the limits of 70, 60 and 100, while the green face, with a green value of 216, passes
    // neither test.
    int white = CountIn(labelRect, [](Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; });
    int outline = CountIn(labelRect, [](Pixel p) { return p.r < 70 && p.g < 60 && p.b < 100; });
    EXPECT_GT(white, 400);
    EXPECT_GT(outline, 200);

    // Rounded corners: the button's corner pixel shows the sky; its bottom band is darker than its face.
    Rect button = play->rectTransform().ScreenRect();
    // This point is inside the button's rectangle but outside its rounded corner. The comparison
    // pixel lies on the same row just outside the button, so vertical shading of the sky affects
    // both alike.
    Pixel corner = At(static_cast<int>(button.x) + 2, static_cast<int>(button.yMax()) - 2);
    Pixel skyNear = At(static_cast<int>(button.x) - 6, static_cast<int>(button.yMax()) - 2);
    EXPECT_NEAR(corner.g, skyNear.g, 6);
    EXPECT_NEAR(corner.b, skyNear.b, 6);
    // Both samples share a column and differ only in height, 8 and 40 pixels above the button's
    // lower edge.
    Pixel band = At(static_cast<int>(button.x) + 80, static_cast<int>(button.y) + 8);
    Pixel face = At(static_cast<int>(button.x) + 80, static_cast<int>(button.y) + 40);
    EXPECT_GT(face.g, 150);
    EXPECT_LT(band.g, face.g - 30);

    // The fill stops at 65 % of the bar.
    Rect fillRect = fill->rectTransform().ScreenRect();
    int y = static_cast<int>(fillRect.center().y);
    // The samples at 50 and 80 percent lie on either side of the fill's end. The fill colour has
    // full red, while the track over the plain sky colour comes to about 0.6 * 31 + 0.4 * 79 = 50,
    // well below the limit of 120.
    Pixel filled = At(static_cast<int>(fillRect.x + fillRect.width * 0.5f), y);
    Pixel empty = At(static_cast<int>(fillRect.x + fillRect.width * 0.8f), y);
    EXPECT_GT(filled.r, 230);
    EXPECT_LT(empty.r, 120);
}

TEST_F(UiRendererGlTest, RenderHookDrawsOnlyWithAContext) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Blue", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {400, 400}, {0, 0, 1, 1});
    // From here on the runtime's own frame does the drawing; the test never calls Render itself.
    renderer.AddRenderHook(runtime);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    runtime.Frame(1.0f / 60.0f);
    ReadFrame();
    Rect r = image->rectTransform().ScreenRect();
    Pixel p = At(static_cast<int>(r.center().x), static_cast<int>(r.center().y));
    EXPECT_EQ(p.b, 255);
    EXPECT_EQ(renderer.lastDrawCalls(), 1);
    // Without a current context the hook does nothing (headless).
    SDL_GL_MakeCurrent(m_window, nullptr);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(renderer.lastDrawCalls(), 1);
    // TearDown releases the renderer's GL objects, which needs the context to be current again.
    SDL_GL_MakeCurrent(m_window, m_context);
    // The renderer belongs to this fixture and is destroyed before the runtime in the base class,
    // so its hook must not stay registered.
    runtime.ClearRenderHooks();
}

} // namespace
