// Layers and layer masks. Every game object sits on one layer, 0..31; a mask has bit i set for layer i.
// Ray casts and overlap queries take a mask, and the physics world can stop pairs of layers from
// triggering each other.
//
// Layer names live in one process-wide table (layer 0 is "Default", the others start unnamed); the game
// names its layers once at start-up with SetLayerName.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kNothing = 0u;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : m_value(bits) {}
    constexpr operator uint32_t() const { return m_value; }
    constexpr uint32_t value() const { return m_value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (m_value & (1u << layer)) != 0;
    }

    static constexpr uint32_t FromLayer(int layer) {
        return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
    }

    // The mask of the named layers. An unknown name is logged and left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
    template <typename... Names>
    static uint32_t GetMask(const Names&... layerNames) {
        return GetMask({std::string_view(layerNames)...});
    }

    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    // Names a layer (0..31); an empty name clears it.
    static void SetLayerName(int layer, std::string name);

private:
    uint32_t m_value = kNothing;
};

} // namespace engine
