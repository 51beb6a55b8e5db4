// The home screen's one-time notice about the save: when the start-up load moved an unreadable save
// aside or had to keep one it could not read (GameDatas::TakeLoadNotice), a card with the message
// shows the first time the home screen does, for kShowSeconds, and never again in the process.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"

#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class SaveNotice : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 6.0f;
    // The notice of the home screen (null without one), for the automation state.
    static inline SaveNotice* instance = nullptr;

    // Builds the notice (its card hidden) in `parent`, pinned at `anchor` at `position`.
    static SaveNotice* Create(engine::RectTransform* parent, engine::Vector2 anchor,
                              engine::Vector2 position);

    // The message on screen now; empty while hidden.
    const std::string& shownText() const { return m_shownText; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Sequence ShowFor(float seconds);

    engine::GameObject* m_card = nullptr;
    engine::Text* m_label = nullptr;
    std::string m_shownText;
};

} // namespace game
