/*
 * Edits one line of text at its end and mirrors it into a label, a placeholder and a blinking
 * caret. While focused, Update passes each frame's input to ProcessInput, which edits a copy and
 * stores it through SetText; that applies the limit, refreshes the display and raises
 * onValueChanged. Focus starts in ActivateInputField and ends in DeactivateInputField, whether by
 * Enter, deselection or disabling. RefreshDisplay derives everything visible from the current
 * text, focus and blink time, so it runs after each change of these.
 */
#include "engine/ui/TextInputField.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kBlinkPeriod = 1.0f; // seconds for one on-off cycle

// Byte length of the first `count` characters of UTF-8 text.
size_t PrefixBytes(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; i < text.size() && n < count; ++n) {
        // Takes a lead byte and then its continuation bytes (10xxxxxx), so a cut never lands
        // inside a character. For "aé", three bytes long, a count of 1 gives 1 and a count of 2
        // gives 3.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

void TextInputField::Awake() {
    Selectable::Awake();
    RectTransform& self = RectTransform::Of(gameObject());
    RectTransform* caret = RectTransform::Create("Caret", &self);
    Image* image = caret->gameObject().AddComponent<Image>();
    // The caret lies over the field and must not catch pointer hits meant for it.
    image->SetRaycastTarget(false);
    caret->gameObject().SetActive(false);
    // Set before the refresh, which cannot place a caret it has no handle to.
    m_caret = image;
    RefreshDisplay();
}

void TextInputField::OnDisable() {
    // Ends editing first, so onEndEdit and OnFocusChanged(false) are still raised when a field is
    // disabled in mid-edit.
    if (m_focused)
        DeactivateInputField();
    Selectable::OnDisable();
}

void TextInputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    RefreshDisplay();
}

void TextInputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    RefreshDisplay();
}

void TextInputField::SetCharacterLimit(int limit) {
    m_characterLimit = limit > 0 ? limit : 0;
    // Applies the new limit to the present text. onValueChanged is raised only if something was
    // cut off, as SetText ignores equal text.
    SetText(m_text);
}

std::string TextInputField::Limited(std::string text) const {
    if (m_characterLimit > 0)
        text.resize(PrefixBytes(text, static_cast<size_t>(m_characterLimit)));
    return text;
}

void TextInputField::SetTextWithoutNotify(std::string text) {
    m_text = Limited(std::move(text));
    RefreshDisplay();
}

void TextInputField::SetText(std::string text) {
    std::string next = Limited(std::move(text));
    if (next == m_text)
        return;
    m_text = std::move(next);
    RefreshDisplay();
    // A copy: a handler may change the text again while this raise runs.
    std::string raised = m_text;
    onValueChanged.Raise(raised);
}

void TextInputField::ActivateInputField() {
    if (m_focused || !isActiveAndEnabled() || !IsInteractable())
        return;
    // Set before the selection changes, so a nested call made during that change returns at once.
    m_focused = true;
    m_blink = 0.0f;
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(&gameObject());
    RefreshDisplay();
    OnFocusChanged.Raise(true);
}

void TextInputField::DeactivateInputField() {
    if (!m_focused)
        return;
    // Cleared before the selection, because deselecting can come back here through OnDeselect; the
    // check above then stops the second pass and onEndEdit is raised once. The selection is
    // cleared only if it is still this object, so one that has moved elsewhere is kept.
    m_focused = false;
    if (EventSystem* events = EventSystem::current(); events && events->selectedGameObject() == &gameObject())
        events->SetSelectedGameObject(nullptr);
    RefreshDisplay();
    OnFocusChanged.Raise(false);
    // Copied for the same reason as in SetText: a handler may change the text.
    std::string ended = m_text;
    onEndEdit.Raise(ended);
}

void TextInputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void TextInputField::OnDeselect() {
    DeactivateInputField();
}

void TextInputField::ProcessInput(std::string_view typed, bool backspace, bool submit) {
    if (!m_focused)
        return;
    // Typing and backspace both work on this copy, so a frame raises at most one change from here.
    // The limit comes last: with limit 3 and "abc", typing "d" together with a backspace gives
    // "abcd", then "abc", and no event.
    std::string next = m_text;
    // Bytes of multi-byte characters are 0x80 or above and pass the filter; the unsigned cast
    // keeps them from comparing as negative.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            next.push_back(c);
    if (backspace && !next.empty())
        next.resize(PrefixBytes(next, CharacterCount(next) - 1));
    if (next != m_text) {
        m_blink = 0.0f;
        SetText(std::move(next));
    }
    // Comes after the text is stored, so onEndEdit carries what was typed in the same frame.
    if (submit)
        DeactivateInputField();
}

void TextInputField::Update() {
    if (!m_focused)
        return;
    if (Runtime::HasCurrent()) {
        Input& input = Runtime::Current().input();
        ProcessInput(input.textThisFrame(), input.GetKeyDown(Key::Backspace), input.GetKeyDown(Key::Enter));
    }
    // Unscaled time keeps the caret blinking when game time is slowed or paused.
    m_blink += Time::UnscaledDeltaTime();
    RefreshDisplay();
}

void TextInputField::RefreshDisplay() {
    Text* label = m_textComponent.Get();
    if (label)
        label->SetText(m_text);
    // Focus alone hides the placeholder, even before anything is typed.
    if (Graphic* placeholder = m_placeholder.Get())
        placeholder->gameObject().SetActive(m_text.empty() && !m_focused);
    Image* caret = m_caret.Get();
    if (!caret)
        return;
    // Shown for the first half of each period: a blink time of 1.3 leaves 0.3 and shows the caret,
    // 0.7 hides it. Resetting the time to zero therefore shows it at once.
    bool visible = m_focused && label && std::fmod(m_blink, kBlinkPeriod) < kBlinkPeriod * 0.5f;
    if (caret->gameObject().activeSelf() != visible)
        caret->gameObject().SetActive(visible);
    if (!visible)
        return;
    // Over the text, even if children were added after the caret.
    Transform& caretTransform = caret->transform();
    if (caretTransform.GetSiblingIndex() + 1 != static_cast<int>(transform().childCount()))
        caretTransform.SetAsLastSibling();
    // The caret stands after the last character, in the label's space carried over to the field's.
    RectTransform& labelRect = RectTransform::Of(label->gameObject());
    Vector2 end = label->EndCaretPosition();
    const Font* font = label->font().get();
    float size = label->resolvedFontSize();
    float bottom = font ? font->descent() * size : 0.0f;
    float top = font ? font->ascent() * size : size;
    // Going through screen space lets the label have a different parent, offset or scale from the
    // field.
    Vector2 screenBottom = labelRect.LocalToScreenPoint({end.x + m_caretWidth, end.y + bottom});
    Vector2 screenTop = labelRect.LocalToScreenPoint({end.x + m_caretWidth, end.y + top * 0.85f});
    RectTransform& self = RectTransform::Of(gameObject());
    Vector2 localBottom, localTop;
    // If either point cannot be mapped, the caret keeps its previous placement.
    if (!self.ScreenPointToLocal(screenBottom, localBottom) || !self.ScreenPointToLocal(screenTop, localTop))
        return;
    RectTransform& caretRect = RectTransform::Of(caret->gameObject());
    // Anchored at the field's pivot, so the anchored position is the field's local point.
    caretRect.SetAnchors(self.pivot(), self.pivot());
    // With the pivot at the bottom centre, the bar rises from localBottom by the height set below.
    caretRect.SetPivot({0.5f, 0.0f});
    caretRect.SetSizeDelta({m_caretWidth, localTop.y - localBottom.y});
    caretRect.SetAnchoredPosition(localBottom);
    caret->SetColor(m_caretColor);
}

} // namespace engine
