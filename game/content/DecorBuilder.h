// The scenery of the four environments. The backdrop (the catalog's decorPrefab, hung under the
// toothbrush so it travels with the camera) holds the horizon all around (a ground disc out to a ring
// of low hills in the environment's colours) and far shapes in the sky: soap bubbles, candy clouds,
// the sun and palms, the moon and stars. The side props stand along the track's edges in the world:
// tiles and rubber ducks, lollipops and gumdrops, palms and sand castles, lamps and glowing mushrooms.
#pragma once

#include "engine/core/GameObject.h"

#include <string_view>

namespace game {

class DecorBuilder {
public:
    enum class Theme { Bathroom, Candy, Beach, Night };

    // The theme of a decor template name ("DecorCandy" -> Candy); Bathroom for unknown names.
    static Theme ThemeOf(std::string_view decorName);
    // Colour of the ground around the track (and out to the horizon).
    static unsigned OuterColor(Theme theme);
    static void BuildBackdrop(engine::GameObject& root, Theme theme);
    // Props on both sides of the track from z = 0 down to z = -length, under `parent`.
    static void BuildSideProps(engine::Transform* parent, Theme theme, float length, float halfWidth);
};

} // namespace game
