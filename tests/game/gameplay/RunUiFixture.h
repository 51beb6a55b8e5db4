// Shared setup for the run interface tests: the UI fixture's runtime and screen, a started
// ApplicationManager over fresh data, a GameManager in a chosen state with a bare level, and a canvas to
// build displays on.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/UITestSupport.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <memory>

namespace game::testing {

class RunUiFixture : public UIFixture {
protected:
    RunUiFixture() {
        app.config.game.perfectHeadCountToTriggerFeverMode = 4;
        app.config.game.timeInFeverMode = 2.0f;
        app.config.game.incrementalValue = 0.5f;
        app.config.game.cannonFinisherIncPerHead = 0.1f;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        manager->currentLevel = level;
        canvas = engine::Canvas::Create("TestCanvas", 0);
    }

    void SetState(GameState state) { manager->SetGameState(state); }
    engine::RectTransform& Root() { return canvas->rectTransform(); }

    AppHarness app{false};
    GameManager* manager = nullptr;
    Level* level = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace game::testing
