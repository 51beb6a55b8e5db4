// The phase of the run that every run component keys its per-frame work on (GameManager::gameState).
#pragma once

#include <cstdint>

namespace game {

enum class GameState : int32_t {
    InMenu = 0,   // a level is loaded (or loading) behind the home screen; nothing moves
    InGame = 1,   // the run is under way: the toothbrush advances, input is read
    Finisher = 2, // the toothbrush passed the finish line; the finisher runs
    EndGame = 3,  // the level is over; the end screens are up
};

const char* GameStateName(GameState state);

} // namespace game
