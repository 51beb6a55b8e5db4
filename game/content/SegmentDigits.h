// Short numbers as chunky 3D shapes ("X1.5" on the cannon row's plates): each digit drawn as the
// rounded bars of a seven-segment display, "X" as two crossed bars, "." as a dot. The text lies in the
// local xy plane, centred on the origin, facing +z; `height` is the height of one character.
#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>

namespace game {

class SegmentDigits {
public:
    // One mesh for the whole text (characters other than 0-9, X, x and '.' are skipped); `tolerance` > 0
    // builds it coarser, for a level of detail (MeshCombiner).
    static std::shared_ptr<engine::Mesh> Build(std::string_view text, float height, float tolerance = 0.0f);
    // Width of `text` at `height`, as Build lays it out.
    static float Width(std::string_view text, float height);
};

} // namespace game
