// The render-side components that are live right now (enabled, on an active object, awoken). Each
// component adds itself when it becomes live and removes itself when it goes dormant or is destroyed, so
// the lists never hold a dead pointer. The renderer and the camera brain read them; the lists change
// order on removal. There is one registry per process: tests that tear their runtime down leave it empty.
#pragma once

#include "engine/render/LiveList.h"

#include <cstdint>

namespace engine {

class MeshRenderer;
class Camera;
class Light;
class ParticleSystem;
class BlobShadow;
class VirtualCamera;

class RenderRegistry {
public:
    static RenderRegistry& Get();

    LiveList<MeshRenderer>& meshRenderers() { return m_meshRenderers; }
    LiveList<Camera>& cameras() { return m_cameras; }
    LiveList<Light>& lights() { return m_lights; }
    LiveList<ParticleSystem>& particleSystems() { return m_particleSystems; }
    LiveList<BlobShadow>& blobShadows() { return m_blobShadows; }
    LiveList<VirtualCamera>& virtualCameras() { return m_virtualCameras; }

    // Increasing stamps: which of two components became live last.
    uint64_t NextActivationStamp() { return ++m_stamp; }

private:
    LiveList<MeshRenderer> m_meshRenderers;
    LiveList<Camera> m_cameras;
    LiveList<Light> m_lights;
    LiveList<ParticleSystem> m_particleSystems;
    LiveList<BlobShadow> m_blobShadows;
    LiveList<VirtualCamera> m_virtualCameras;
    uint64_t m_stamp = 0;
};

} // namespace engine
