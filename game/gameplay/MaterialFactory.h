// Turns an authored material record (configuration, catalog) into an engine material: the shader by
// name ("toon", "unlit", "transparent", "sky"; unknown names log and draw toon), the main colour and
// the named floats and colours as written. Textures are not resolved here (the game ships none).
#pragma once

#include <memory>

namespace engine {
class Material;
}

namespace game {

struct MaterialData;

class MaterialFactory {
public:
    static std::shared_ptr<engine::Material> Create(const MaterialData& data);
};

} // namespace game
