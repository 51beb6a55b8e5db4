// The top bar with the player's soft-currency balance: a gem and the amount in a rounded pill. It
// follows every balance change; the animated counter comes with the currency display.
#pragma once

#include "game/UI/AUITopCanvas.h"

#include <cstdint>

namespace engine {
class Text;
} // namespace engine

namespace game {

class MoneyTopCanvas : public AUITopCanvas {
public:
    static MoneyTopCanvas* Create(engine::RectTransform& layer);

    void SetVisible(bool visible) override;
    void UpdateSoftDisplay(uint64_t balance);
    std::string softText() const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Text* m_softText = nullptr;
};

} // namespace game
