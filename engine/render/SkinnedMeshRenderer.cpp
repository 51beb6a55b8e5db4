/*
 * Builds a renderer that shares ownership of its mesh and hands the material to the base class.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

SkinnedMeshRenderer::SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : MeshRenderer(std::move(material)), m_mesh(std::move(mesh)) {}

} // namespace engine
