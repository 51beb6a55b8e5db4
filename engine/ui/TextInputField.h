// A one-line text entry. A click on it (or ActivateInputField) starts editing: typed text arrives from the
// runtime Input (textThisFrame, the platform's text-input events), Backspace removes the last character
// and Enter ends editing; so does the pointer going down anywhere else (the EventSystem's deselection)
// or DeactivateInputField.
//
// textComponent shows the text; placeholder (any graphic) is shown while the text is empty. A caret, a
// thin bar after the last character, blinks while editing. characterLimit caps the length in characters
// (0: no limit). Events: onValueChanged(text) after every change of the text, including SetText (which
// may be called from a handler: the new text is raised in turn); onEndEdit(text) once when editing ends.
// OnFocusChanged(true/false) tells the platform when to start and stop text input (an on-screen keyboard
// on phones).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Image;
class Text;

class TextInputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    static inline Event<bool> OnFocusChanged;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    Text* textComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    const Color& caretColor() const { return m_caretColor; }
    void SetCaretColor(const Color& color) { m_caretColor = color; }
    float caretWidth() const { return m_caretWidth; }
    void SetCaretWidth(float width) { m_caretWidth = width; }

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // One frame of editing: `typed` is appended (control characters dropped, up to the limit), then a
    // backspace, then `submit` ends editing. Update feeds it from the Input.
    void ProcessInput(std::string_view typed, bool backspace, bool submit);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string Limited(std::string text) const;
    void RefreshDisplay();

    std::string m_text;
    Handle<Text> m_textComponent;
    Handle<Graphic> m_placeholder;
    Handle<Image> m_caret;
    int m_characterLimit = 0;
    Color m_caretColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_caretWidth = 4.0f;
    bool m_focused = false;
    float m_blink = 0.0f;
};

} // namespace engine
