// The GL ES 3 renderer for the 3D scene: draws every live camera from the RenderRegistry.
//
// Per camera: clear (sky gradient as a full-screen pass, a colour, depth only or nothing), then opaque
// mesh renderers grouped by mesh + submesh + material and drawn instanced (per-instance model matrix,
// colour and clean value), then blob shadows in one draw, then transparent renderers back to front, then
// particle systems back to front. Cameras with a target texture draw first, then screen cameras, each in
// increasing depth. Meshes and render textures make their GL objects on first use (and again after a
// change); textures are made by their owners.
//
// Needs a current context for Initialize, Render and Finish (a context not announced to GpuContext is
// adopted by Initialize; its owner must then call GpuContext::OnDestroyed before destroying it). The
// platform owns the renderer and calls Render from the runtime's render hook. After Render the default
// framebuffer is bound with the full viewport, depth test, blending and face culling off, and no program or
// vertex array bound, so the interface can draw on top. Sizes in pixels.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct RenderStats {
    int drawCalls = 0; // every glDraw* call
    int triangles = 0; // triangles submitted
    int batches = 0;   // instanced mesh draws
    int instances = 0; // renderer submeshes drawn
    int culled = 0;    // mesh renderers outside a camera's view
    int cameras = 0;
    int particles = 0;
    int blobShadows = 0;
    // CPU time of the last Render, and the part spent gathering, culling, sorting and filling instance
    // data (the rest is GL calls and whatever the driver does while taking them).
    float cpuMilliseconds = 0.0f;
    float prepareMilliseconds = 0.0f;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the programs and makes the shared buffers. False with a message on failure.
    bool Initialize(std::string& error);
    bool IsInitialized() const;
    void Shutdown();

    // Draws one frame of every live camera; screen cameras go to the default framebuffer of this size.
    void Render(int width, int height);
    // Figures of the last Render.
    const RenderStats& stats() const;
    // Waits for the GPU to finish the submitted work (benchmarks and screenshots).
    void Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
