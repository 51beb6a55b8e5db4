// Clips the drawing of its children to its own rectangle (screen-aligned bounds, drawn with the GL
// scissor) and stops pointer hits on children outside it. Nested masks intersect.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {};

} // namespace engine
