// A small burst of icons (stars, circles) that fly out from the centre of an element, shrink and fade:
// the interface's particle effect for clicks and unlocks. The pieces are built once (inactive) and
// replayed; the spread is fixed, so a burst draws nothing from the game's random generator.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/Icon.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

class UIParticleBurst : public engine::Behaviour {
public:
    struct Look {
        engine::Icon icon = engine::Icon::Star;
        engine::Color color{1.0f, 0.93f, 0.45f, 1.0f};
        int count = 8;
        // Canvas units: how far the pieces fly and how big they start.
        float distance = 180.0f;
        float size = 54.0f;
        float duration = 0.45f;
    };

    // A burst element centred in `parent`.
    static UIParticleBurst* Create(engine::RectTransform* parent, const Look& look);

    void Play();
    void Stop();
    int playCount() const { return m_playCount; }
    bool isPlaying() const { return m_playing; }

    void OnDisable() override;

private:
    void Build();
    void HidePieces();

    Look m_look;
    std::vector<engine::Image*> m_pieces;
    int m_playCount = 0;
    bool m_playing = false;
    engine::TweenSequence m_timer;
};

} // namespace game
