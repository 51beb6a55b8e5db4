/*
 * Maps each run phase to a fixed name with static lifetime; a value outside the enum gives
 * "Unknown".
 */
#include "game/gameplay/GameState.h"

namespace game {

const char* GameStateName(GameState state) {
    switch (state) {
    case GameState::InMenu:
        return "InMenu";
    case GameState::InGame:
        return "InGame";
    case GameState::Finisher:
        return "Finisher";
    case GameState::EndGame:
        return "EndGame";
    }
    return "Unknown";
}

} // namespace game
