// The interface manager of a scene: owns the scene's panels (full-screen views), popups (modal boxes)
// and top canvases (overlays), one of each concrete type, keyed by that type, and runs the navigation:
//
// - Panels: a current panel with a history stack of panel types under it; the first panel opened
//   becomes the root. OpenPanel with history closes the current panel (unless additive) and remembers
//   it; ReOpenPreviousPanel goes back one step; SetCurrentPanelAsRoot forgets the history.
// - Popups: one active popup at a time. Opening a popup while another is active queues it
//   (first in, first out); when the active popup closes, the first queued one is shown.
// - The processing popup blocks everything with a wait message until it is closed.
// - Back (hardware back key, polled each frame, or a panel's back button): hides the processing popup,
//   else closes the active popup if it is closable, else steps back in the history, else leaves the
//   root panel (OnLeaveRootPanel).
//
// An unknown type is a programming error: UIFrameworkError with the message
// "<Manager> - Do not have panel [<Type>]." (popup / topCanvas likewise).
//
// Screens are authored into the manager (SetPanels...) while the scene is built, before Awake; Awake
// registers them and hides every panel and popup. Nothing is created or destroyed while navigating.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <deque>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
class AutomationServer;
class Canvas;
} // namespace engine

namespace game {

class ISceneManager;
class AUIPanel;
class AUIPopup;
class AUITopCanvas;
class ProcessingPopup;

class AUIManager : public engine::Behaviour {
public:
    // Set by the scene manager when it is created.
    ISceneManager* sceneManager = nullptr;

    // --- authored, before Awake ---
    void SetPanels(std::vector<AUIPanel*> panels) { m_panels = std::move(panels); }
    void SetPopups(std::vector<AUIPopup*> popups) { m_popups = std::move(popups); }
    void SetTopCanvases(std::vector<AUITopCanvas*> topCanvases) { m_topCanvases = std::move(topCanvases); }
    void SetProcessingPopup(ProcessingPopup* popup) { m_processingPopup = popup; }

    // --- navigation state ---
    AUIPanel* currentPanel() const { return m_currentPanel; }
    AUIPanel* rootPanel() const { return m_rootPanel; }
    // Panel types remembered under the current panel, oldest first (the back of the vector is the top).
    const std::vector<std::type_index>& previousPanels() const { return m_previousPanels; }
    AUIPopup* activePopup() const { return m_activePopup; }
    // Popups waiting for the active one to close, first to show at the front.
    const std::deque<AUIPopup*>& succesivePopups() const { return m_succesivePopups; }
    ProcessingPopup* processingPopup() const { return m_processingPopup; }
    engine::Canvas* canvas() const { return m_canvas; }
    const std::vector<AUIPanel*>& panelList() const { return m_panels; }
    const std::vector<AUIPopup*>& popupList() const { return m_popups; }
    const std::vector<AUITopCanvas*>& topCanvasList() const { return m_topCanvases; }

    // --- panels ---
    AUIPanel* OpenPanel(std::type_index type, bool pushHistory = true, bool additive = false);
    AUIPanel* OpenPanel(AUIPanel& panel, bool pushHistory = true, bool additive = false);
    template <typename T>
    T* OpenPanel(bool pushHistory = true, bool additive = false) {
        return static_cast<T*>(OpenPanel(std::type_index(typeid(T)), pushHistory, additive));
    }
    // Shows the panel without touching the current panel or the history.
    AUIPanel* OpenPanelAllTime(std::type_index type);
    template <typename T>
    T* OpenPanelAllTime() {
        return static_cast<T*>(OpenPanelAllTime(std::type_index(typeid(T))));
    }
    void ClosePanel(std::type_index type);
    template <typename T>
    void ClosePanel() {
        ClosePanel(std::type_index(typeid(T)));
    }
    void ReOpenPreviousPanel();
    void SetCurrentPanelAsRoot();
    AUIPanel* GetPanel(std::type_index type) const;
    template <typename T>
    T* GetPanel() const {
        return static_cast<T*>(GetPanel(std::type_index(typeid(T))));
    }

    // --- popups ---
    AUIPopup* OpenPopup(std::type_index type);
    AUIPopup* OpenPopup(AUIPopup& popup);
    template <typename T>
    T* OpenPopup() {
        return static_cast<T*>(OpenPopup(std::type_index(typeid(T))));
    }
    void ClosePopup(std::type_index type);
    template <typename T>
    void ClosePopup() {
        ClosePopup(std::type_index(typeid(T)));
    }
    // Closes the active popup when it may be closed (closable popups) or when forced.
    void CloseActivePopup(bool forceClose = false);
    AUIPopup* GetPopup(std::type_index type) const;
    template <typename T>
    T* GetPopup() const {
        return static_cast<T*>(GetPopup(std::type_index(typeid(T))));
    }
    // Every popup shown now, in authored order.
    std::vector<AUIPopup*> ShownPopups() const;

    // --- the blocking wait popup ---
    void OpenProcessingPopup(const std::string& message);
    void CloseProcessingPopup();

    // --- overlays ---
    AUITopCanvas* ShowTopCanvas(std::type_index type);
    AUITopCanvas* ShowTopCanvas(AUITopCanvas& topCanvas);
    template <typename T>
    T* ShowTopCanvas() {
        return static_cast<T*>(ShowTopCanvas(std::type_index(typeid(T))));
    }
    AUITopCanvas* HideTopCanvas(std::type_index type);
    AUITopCanvas* HideTopCanvas(AUITopCanvas& topCanvas);
    template <typename T>
    T* HideTopCanvas() {
        return static_cast<T*>(HideTopCanvas(std::type_index(typeid(T))));
    }
    AUITopCanvas* GetTopCanvas(std::type_index type) const;
    template <typename T>
    T* GetTopCanvas() const {
        return static_cast<T*>(GetTopCanvas(std::type_index(typeid(T))));
    }

    // --- back ---
    void Back(bool force = false);
    // Back at the root panel: the base asks the scene manager to quit.
    virtual void OnLeaveRootPanel();
    // Back with history: ReOpenPreviousPanel.
    virtual void OnBackPreviousPanel();

    // The manager of the live scene (the last one awoken that is not destroyed), or null.
    static AUIManager* current() { return s_current; }
    // Adds the automation state fields "panel" (type of the current panel), "popup" (type of the active
    // popup) and "shownPopups" (types of every popup shown now), read from current(); null / [] without one.
    static void RegisterAutomationState(engine::AutomationServer& server);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // This manager's type name, as the error and warning messages start.
    std::string TypeName() const;

private:
    [[noreturn]] void ThrowUnknown(const char* kind, std::type_index type) const;
    void HandlePopupOpened(AUIPopup* popup);
    void HandlePopupClosed(AUIPopup* popup);
    void RemoveFromHistory(std::type_index type);

    std::vector<AUIPanel*> m_panels;
    std::vector<AUIPopup*> m_popups;
    std::vector<AUITopCanvas*> m_topCanvases;
    ProcessingPopup* m_processingPopup = nullptr;
    std::deque<AUIPopup*> m_succesivePopups;

    std::unordered_map<std::type_index, AUIPanel*> m_panelsByType;
    std::unordered_map<std::type_index, AUIPopup*> m_popupsByType;
    std::unordered_map<std::type_index, AUITopCanvas*> m_topCanvasesByType;
    std::vector<std::type_index> m_previousPanels;
    AUIPanel* m_currentPanel = nullptr;
    AUIPanel* m_rootPanel = nullptr;
    AUIPopup* m_activePopup = nullptr;
    engine::Canvas* m_canvas = nullptr;
    engine::Subscriptions m_subscriptions;

    static inline AUIManager* s_current = nullptr;
};

} // namespace game
