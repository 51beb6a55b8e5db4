/*
 * Builds the invisible touch catcher of a screen and switches it on and off, moving it last among
 * its siblings each time it is raised, so that children added since do not lie in front of it.
 */
#include "game/UI/ClickBlocker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/UIFactory.h"

namespace game {

engine::GameObject* ClickBlocker::Create(engine::RectTransform& screen) {
    engine::Image* image = UIFactory::Backdrop("BlockClick", &screen, {0.0f, 0.0f, 0.0f, 0.0f});
    engine::GameObject* blocker = &image->gameObject();
    blocker->SetActive(false);
    return blocker;
}

void ClickBlocker::SetActive(engine::GameObject* blocker, bool active) {
    if (!blocker)
        return;
    if (active)
        blocker->transform().SetAsLastSibling();
    blocker->SetActive(active);
}

} // namespace game
