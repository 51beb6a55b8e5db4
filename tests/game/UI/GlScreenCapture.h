// A hidden GLES 3 window for the screen tests (SDL's offscreen driver under CTest): draws the live
// canvases, keeps the pixels for checks and saves them as a PNG in the working directory.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GpuContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"
#include "game/UI/UIFactory.h"

#include <SDL2/SDL.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <algorithm>
#include <cstdint>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace game::testing {

class GlScreenCapture {
public:
    struct Pixel {
        int r, g, b;
    };

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    ~GlScreenCapture() { Close(); }

    // A sky-blue gradient canvas under the interface, standing in for the level behind it.
    static void AddSkyBackdrop(int sortingOrder = -10) {
        engine::Canvas* sky = engine::Canvas::Create("Sky", sortingOrder);
        engine::Image* gradient =
            UIFactory::Backdrop("Sky", &sky->rectTransform(), engine::Color::FromHex(UIFactory::kSky));
        gradient->SetTopHighlight(0.6f);
        gradient->SetRaycastTarget(false);
    }

    // Opens the window and its context; an empty string on success, else what this machine lacks.
    std::string Open(const char* title) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return std::string("no SDL video: ") + SDL_GetError();
        m_videoInitialised = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        m_window = SDL_CreateWindow(title, 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_window)
            return std::string("no GL window: ") + SDL_GetError();
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context)
            return std::string("no GLES 3 context: ") + SDL_GetError();
        SDL_GL_MakeCurrent(m_window, m_context);
        if (engine::GpuContext::ResolveEntryPoints(&SDL_GL_GetProcAddress) !=
            engine::GpuContext::EntryPointCount())
            return "the GL driver lacks OpenGL ES 3 functions";
        // GL objects made from here on belong to this context, and are not released through it once gone.
        engine::GpuContext::OnCreated();
        if (!engine::Font::Default())
            return "no interface font installed";
        return {};
    }

    void Close() {
        if (m_context) {
            renderer.Release();
            engine::GpuContext::OnDestroyed();
            SDL_GL_DeleteContext(m_context);
            m_context = nullptr;
        }
        if (m_window) {
            SDL_DestroyWindow(m_window);
            m_window = nullptr;
        }
        if (m_videoInitialised) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            m_videoInitialised = false;
        }
    }

    // Draws every live canvas, keeps the pixels and writes them to `file`.
    void Draw(const std::string& file) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Render(engine::Canvas::SortedCanvases(), kWidth, kHeight);
        m_pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
        std::vector<uint8_t> flipped(m_pixels.size());
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&m_pixels[static_cast<size_t>(kHeight - 1 - y) * kWidth * 4], kWidth * 4,
                        &flipped[static_cast<size_t>(y) * kWidth * 4]);
        stbi_write_png(file.c_str(), kWidth, kHeight, 4, flipped.data(), kWidth * 4);
    }

    // The last drawn pixel at `p` (origin bottom-left, screen pixels).
    Pixel At(engine::Vector2 p) const {
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const uint8_t* px = &m_pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return {px[0], px[1], px[2]};
    }

    // The last drawn frame as RGBA, rows bottom to top.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

    engine::UiRenderer renderer;

private:
    bool m_videoInitialised = false;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::vector<uint8_t> m_pixels;
};

} // namespace game::testing
