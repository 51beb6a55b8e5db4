// The reference the game's start-up is measured against: a bare SDL2 program that opens a window with
// an OpenGL ES 3.0 context (the same attributes and size the game asks for), clears it, presents once and
// exits. Nothing else: no engine, no data, no audio. Exit 1 when the window or the context does not open.
#include <SDL.h>
#include <SDL_opengles2.h>
#include <cstdio>

namespace {

using ClearColorFn = void(GL_APIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat);
using ClearFn = void(GL_APIENTRY*)(GLbitfield);
using FinishFn = void(GL_APIENTRY*)();

int Fail(const char* what) {
    std::fprintf(stderr, "bare_first_frame: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}

} // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return Fail("SDL video does not start");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return Fail("the window does not open");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        return Fail("no OpenGL ES 3.0 context");
    }
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    if (!clearColor || !clear || !finish) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return Fail("no GL entry points");
    }
    clearColor(0.2f, 0.4f, 0.8f, 1.0f);
    clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    finish();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
