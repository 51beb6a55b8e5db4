#include "game/finisher/FinisherScrubBrush.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/GameManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// How quickly the brush catches up with the finger (per second, exponential).
constexpr float kFollowRate = 30.0f;
// Degrees of wiggle per world unit of sideways movement.
constexpr float kWigglePerUnit = 40.0f;
constexpr float kWiggleDecay = 10.0f;

engine::Camera* GameCamera() {
    GameManager* manager = GameManager::instance;
    engine::Camera* camera = manager ? manager->camera : nullptr;
    if (!camera && manager)
        camera = manager->MainCamera();
    return camera ? camera : engine::Camera::main();
}

} // namespace

bool FinisherScrubBrush::InPlay() const {
    GameManager* manager = GameManager::instance;
    if (!m_finisher || !manager || m_finisher->isCannonLevel() || m_finisher->playedVersion() != 1)
        return false;
    const GameState state = manager->gameState();
    return (state == GameState::Finisher && m_finisher->canInput()) ||
           (state == GameState::EndGame && m_finisher->completed());
}

void FinisherScrubBrush::Start() {
    // Hidden until the first frame that needs it.
    if (m_tool)
        m_tool->gameObject().SetActive(false);
    m_inPlay = false;
}

void FinisherScrubBrush::LateUpdate() {
    if (!m_tool || !m_surface || !m_orientation)
        return;
    // Where the finger's ray meets the teeth's front plane, while a finger rubs.
    bool touching = false;
    engine::Vector3 target{0.0f};
    engine::Input& input = engine::Runtime::Current().input();
    engine::Camera* camera = GameCamera();
    if (InPlay() && !m_finisher->completed() && input.touchCount() > 0 && camera) {
        const engine::Ray ray = camera->ScreenPointToRay(input.GetTouch(0).position);
        const engine::Vector3 normal = m_surface->forward();
        const float facing = glm::dot(ray.direction, normal);
        if (std::fabs(facing) > 1e-4f) {
            const float distance = glm::dot(m_surface->position() - ray.origin, normal) / facing;
            if (distance > 0.0f) {
                target = ray.origin + ray.direction * distance + normal * m_hover;
                touching = true;
            }
        }
    }
    if (touching != m_inPlay) {
        m_inPlay = touching;
        m_tool->gameObject().SetActive(touching);
        m_placed = false;
        m_wiggle = 0.0f;
    }
    if (!touching)
        return;

    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 from = m_placed ? m_tool->position() : target;
    const engine::Vector3 to = from + (target - from) * (1.0f - std::exp(-kFollowRate * dt));
    // The wiggle follows the sideways speed of the rub and settles when the finger stops.
    m_wiggle += glm::dot(to - from, m_orientation->right()) * kWigglePerUnit;
    m_wiggle *= std::exp(-kWiggleDecay * dt);
    m_wiggle = std::clamp(m_wiggle, -m_maxWiggle, m_maxWiggle);
    m_tool->SetPosition(to);
    m_tool->SetRotation(m_orientation->rotation() * engine::math::Euler({0.0f, 0.0f, m_wiggle}));
    m_placed = true;
}

} // namespace game
