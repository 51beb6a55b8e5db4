// GLSL ES 3.00 sources of the 3D renderer's programs (the "#version" line is added by ShaderProgram).
//
// Mesh program attribute locations: 0 position, 1 normal, 2 uv, 3 colour (normalised bytes), then per
// instance 4..6 model matrix rows, 7..9 normal matrix rows, 10 colour, 11 params (x = clean).
// Billboard program (particles, blob shadows): 0 position (world), 1 uv, 2 colour.
#pragma once

#include <string_view>

namespace engine::shaders {

extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kBillboardVertex;
extern const std::string_view kBillboardFragment;

} // namespace engine::shaders
