/*
 * Each label operation here does nothing and Create returns null, so callers must check the
 * pointer before they use it.
 */
#include "game/UI/WorldLabel.h"

namespace game {

WorldLabel* WorldLabel::Create(engine::Transform&, std::string_view, float, const engine::Color&) {
    return nullptr;
}
void WorldLabel::SetText(std::string_view) {}
void WorldLabel::SetColor(const engine::Color&) {}
void WorldLabel::SetAlpha(float) {}
void WorldLabel::SetFontSize(float) {}
void WorldLabel::SetScale(float) {}
void WorldLabel::SetRotation(float) {}
void WorldLabel::Destroy() {}
void WorldLabel::Place() {}
void WorldLabel::LateUpdate() {}

} // namespace game
