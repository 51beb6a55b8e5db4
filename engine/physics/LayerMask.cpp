/*
 * Maps layer names to numbers and back through one shared table, and builds masks from names.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>
#include <cassert>

namespace engine {

namespace {

// The table is created on the first call, so code running during static initialisation can already
// use it.
std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

} // namespace

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = kNothing;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask::GetMask: no layer is named \"{}\"", name);
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing.
        mask |= 1u << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name could otherwise match one of them.
    if (name.empty())
        return -1;
    const auto& names = LayerNames();
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string kUnnamed;
    if (layer < 0 || layer >= kLayerCount)
        return kUnnamed;
    return LayerNames()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    assert(layer >= 0 && layer < kLayerCount && "layers are 0..31");
    if (layer < 0 || layer >= kLayerCount)
        return;
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

} // namespace engine
