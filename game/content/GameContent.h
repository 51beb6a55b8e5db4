// Fills ContentLibrary::Shared() with every template the catalog and the configuration name (heads,
// toothbrushes, pickups, obstacles, collectibles, finisher, cannons, decor, effects) and installs the
// level recipe. Call once at start-up, before the first level is built; calling again re-registers.
#pragma once

namespace game {

void RegisterGameContent();

} // namespace game
