// Builds head models from primitives: a big round head lying face up on the track (so the brush
// passes over the open mouth), ears, hair or horns, eyes on pivots that can turn toward the brush,
// a mouth with three alternative upper and lower teeth rows, dirt blobs around the lips, a tongue in
// and out, and the head mesh with two blend shapes (0 = happy smile, 1 = sad frown).
//
// Layout (root at the ground point under the head): the head centre sits at about 0.92 radius above
// the root; the brushing surface node sits at the top of the mouth. Teeth rows carry the gum material
// in slot 0 and the teeth material in slot 1; the finisher variant puts a fading dirt overlay in slot 0.
#pragma once

#include "game/content/HeadParts.h"
#include "game/content/HeadStyle.h"

namespace game {

class HeadModelBuilder {
public:
    // The face tilts this far back from facing +z, toward the sky.
    static constexpr float kFaceTilt = -66.0f;

    // A track head with its effects.
    static HeadParts Build(engine::GameObject& root, const HeadStyle& style);
    // A head of the finisher's cannon row: one teeth row each side whose first material is a dirt
    // overlay ("_Opacity" 1 = dirty), no tongue or effects.
    static HeadParts BuildFinisherRowHead(engine::GameObject& root, const HeadStyle& style);

    // Height of the brushing surface above the root for a head of `radius`.
    static float SurfaceHeight(float radius);
};

} // namespace game
