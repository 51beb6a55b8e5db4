// The player's avatar: advances down the track by itself, is lowered onto what lies below while the
// finger is down, carries white or green toothpaste and brushes the heads it touches.
#pragma once

#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"

namespace game {

class ToothBrush : public Singleton<ToothBrush> {
public:
    static inline GameEvents::OnToothBrushHeadMove OnToothBrushHeadMove;
    // Fill ratio 0..1 of the carried toothpaste.
    static inline engine::Event<float> OnToothpasteValueChangedAction;
    // True when the load is white.
    static inline engine::Event<bool> OnToothpasteTypeChangedAction;

    void AddToothPaste(bool isWhiteToothPaste, float amount);
    void StartTrailToothPastCorout(bool start);
    void ConfigureToothBrushToFinisher(engine::Vector3 worldPosition);
    bool HasEnoughToothPaste() const;

    bool IsBrushing() const { return m_isBrushing; }
    bool IsWhiteToothPaste() const { return m_isWhiteToothPaste; }
    float ToothPasteAmount() const { return m_toothPasteAmount; }
    bool IsInFeverMode() const { return m_isInFeverMode; }

    bool m_isInFeverMode = false;

private:
    bool m_isBrushing = false;
    bool m_isWhiteToothPaste = true;
    float m_toothPasteAmount = 0.0f;
};

} // namespace game
