/*
 * Runs a scene's interface: one current panel with a history to go back through, one active popup
 * with a queue behind it, and overlays that are switched on and off apart from both. Screens are
 * looked up by type in maps filled by Awake, so Awake has to run before anything is opened. Popups
 * report their opening and closing through shared signals, and the two handlers here keep the
 * active popup and the queue in step with them. Back undoes one layer at a time, from the
 * processing popup down to the root panel.
 */
#include "game/UI/AUIManager.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/UI/AUIPanel.h"
#include "game/UI/AUIPopup.h"
#include "game/UI/AUITopCanvas.h"
#include "game/UI/ProcessingPopup.h"
#include "game/UI/UIFrameworkError.h"
#include "game/UI/UITypeName.h"
#include "game/core/ISceneManager.h"

#include <algorithm>

namespace game {

// ---------------------------------------------------------------- creation

void AUIManager::Awake() {
    s_current = this;

    for (AUIPanel* panel : m_panels) {
        if (!panel)
            continue;
        // The lookup is keyed by type, so a second panel of the same type would replace the first
        // one in it.
        m_panelsByType[panel->GetType()] = panel;
        panel->SetUIManager(this);
        panel->Close();
        // Every panel starts hidden, with no way out to play.
        panel->Hide(true);
        panel->gameObject().SetActive(false);
    }

    for (AUIPopup* popup : m_popups) {
        if (!popup)
            continue;
        m_popupsByType[popup->GetType()] = popup;
        popup->SetUIManager(this);
        popup->Hide(true);
        popup->gameObject().SetActive(false);
    }
    // Connected after the loop above, so nothing the popups announce while being hidden there
    // reaches the handlers.
    m_subscriptions += AUIPopup::onPopupOpened.Connect<&AUIManager::HandlePopupOpened>(this);
    m_subscriptions += AUIPopup::onPopupClosed.Connect<&AUIManager::HandlePopupClosed>(this);

    for (AUITopCanvas* topCanvas : m_topCanvases) {
        if (!topCanvas)
            continue;
        m_topCanvasesByType[topCanvas->GetType()] = topCanvas;
        topCanvas->SetUIManager(this);
    }

    m_canvas = GetComponent<engine::Canvas>();
}

void AUIManager::OnDestroy() {
    // The screens below this object are disabled after this call, in the same destruction, and a popup
    // shown then announces itself closed: the manager stops listening now, not when it is deleted.
    m_subscriptions.Clear();
    // Another manager's Awake may have taken over s_current by now; it is cleared only while it
    // still names this one.
    if (s_current == this)
        s_current = nullptr;
}

std::string AUIManager::TypeName() const {
    return UITypeName::Of(*this);
}

// Never returns, which is why callers use the looked-up pointer after it without a second test.
void AUIManager::ThrowUnknown(const char* kind, std::type_index type) const {
    throw UIFrameworkError(TypeName() + " - Do not have " + kind + " [" + UITypeName::Of(type) + "].");
}

// ---------------------------------------------------------------- panels

AUIPanel* AUIManager::GetPanel(std::type_index type) const {
    // Matches the exact type only: asking for a base class does not find a panel derived from it.
    auto it = m_panelsByType.find(type);
    return it == m_panelsByType.end() ? nullptr : it->second;
}

AUIPanel* AUIManager::OpenPanel(AUIPanel& panel, bool pushHistory, bool additive) {
    return OpenPanel(panel.GetType(), pushHistory, additive);
}

AUIPanel* AUIManager::OpenPanel(std::type_index type, bool pushHistory, bool additive) {
    AUIPanel* panel = GetPanel(type);
    if (!panel)
        ThrowUnknown("panel", type);

    // The flags matter only when a panel is already current. With A current, opening B with
    // pushHistory closes A and records it; with additive too, A is recorded but stays shown under
    // B; without pushHistory, A is neither closed nor recorded, so back will not return to it.
    if (m_currentPanel) {
        if (pushHistory && !additive)
            m_currentPanel->Close();
        if (pushHistory)
            m_previousPanels.push_back(m_currentPanel->GetType());
    } else {
        // The first panel opened becomes the root and leaves the history empty.
        m_rootPanel = panel;
    }

    panel->Show();
    m_currentPanel = panel;
    return panel;
}

AUIPanel* AUIManager::OpenPanelAllTime(std::type_index type) {
    AUIPanel* panel = GetPanel(type);
    if (!panel)
        ThrowUnknown("panel", type);
    // Shown beside the current panel without becoming current or entering the history, so Back
    // does not act on it.
    panel->Show();
    return panel;
}

void AUIManager::ClosePanel(std::type_index type) {
    AUIPanel* panel = GetPanel(type);
    if (!panel)
        ThrowUnknown("panel", type);
    // The current panel with no history behind it is the root; it stays open, since there would be
    // nothing to show in its place.
    if (m_previousPanels.empty() && panel == m_currentPanel) {
        engine::Log::Warning("{} - You attempting to close manually the root panel", TypeName());
        return;
    }
    if (panel->isShown())
        panel->Close();
    // Drops each entry of this type, not just the latest: closing A with history A, B, A leaves B.
    // m_currentPanel is not changed here; ReOpenPreviousPanel picks the new one.
    RemoveFromHistory(type);
}

void AUIManager::RemoveFromHistory(std::type_index type) {
    m_previousPanels.erase(std::remove(m_previousPanels.begin(), m_previousPanels.end(), type),
                           m_previousPanels.end());
}

void AUIManager::ReOpenPreviousPanel() {
    if (m_currentPanel)
        ClosePanel(m_currentPanel->GetType());
    // Tested after ClosePanel, because that call can itself remove entries from the history.
    if (m_previousPanels.empty())
        return;
    std::type_index previous = m_previousPanels.back();
    m_previousPanels.pop_back();
    AUIPanel* panel = GetPanel(previous);
    if (!panel)
        ThrowUnknown("panel", previous);
    // A panel that was covered by an additive one was never closed, so it is not shown a second
    // time.
    if (!panel->isShown())
        panel->Show();
    m_currentPanel = panel;
}

void AUIManager::SetCurrentPanelAsRoot() {
    // With the history gone, the next Back from this panel leads to OnLeaveRootPanel.
    m_previousPanels.clear();
    m_rootPanel = m_currentPanel;
}

// ---------------------------------------------------------------- popups

AUIPopup* AUIManager::GetPopup(std::type_index type) const {
    auto it = m_popupsByType.find(type);
    return it == m_popupsByType.end() ? nullptr : it->second;
}

AUIPopup* AUIManager::OpenPopup(AUIPopup& popup) {
    return OpenPopup(popup.GetType());
}

AUIPopup* AUIManager::OpenPopup(std::type_index type) {
    AUIPopup* popup = GetPopup(type);
    if (!popup)
        ThrowUnknown("popup", type);
    bool queued =
        std::find(m_succesivePopups.begin(), m_succesivePopups.end(), popup) != m_succesivePopups.end();
    // While another popup is active, a new request only joins the queue. With A active, opening B
    // returns B still hidden, and HandlePopupClosed shows it once A has closed. Callers must not
    // take the returned popup for a shown one.
    if (m_activePopup && m_activePopup != popup && !queued) {
        m_succesivePopups.push_back(popup);
        return popup;
    }
    if (!popup->isShown())
        popup->Show();
    return popup;
}

void AUIManager::ClosePopup(std::type_index type) {
    AUIPopup* popup = GetPopup(type);
    if (!popup)
        ThrowUnknown("popup", type);
    if (popup->isShown())
        popup->Close();
    if (popup == m_activePopup)
        m_activePopup = nullptr;
}

void AUIManager::CloseActivePopup(bool forceClose) {
    if (!m_activePopup)
        return;
    if (!forceClose && !m_activePopup->IsClosable())
        return;
    AUIPopup* popup = m_activePopup;
    popup->Close();
    // Closing may let HandlePopupClosed show a queued popup, which then becomes the active one;
    // the pointer is cleared only if it still names the popup closed here.
    if (m_activePopup == popup)
        m_activePopup = nullptr;
}

std::vector<AUIPopup*> AUIManager::ShownPopups() const {
    std::vector<AUIPopup*> shown;
    for (AUIPopup* popup : m_popups)
        if (popup && popup->isShown())
            shown.push_back(popup);
    return shown;
}

void AUIManager::HandlePopupOpened(AUIPopup* popup) {
    // The signals are shared by all popups, so those not in this manager's list are ignored.
    if (std::find(m_popups.begin(), m_popups.end(), popup) == m_popups.end())
        return;
    if (popup == m_activePopup)
        return;
    // A popup shown directly, without OpenPopup, skips the queue and gets here with another still
    // active; the older one gives way.
    if (m_activePopup)
        m_activePopup->Close();
    m_activePopup = popup;
}

void AUIManager::HandlePopupClosed(AUIPopup* popup) {
    // Popups of another scene's manager are theirs to handle.
    if (std::find(m_popups.begin(), m_popups.end(), popup) == m_popups.end())
        return;
    // Cleared before the next popup is shown below, so that HandlePopupOpened finds no active
    // popup to close.
    if (popup == m_activePopup)
        m_activePopup = nullptr;
    popup->Hide();
    // Brings the current panel back if it was hidden while the popup was up.
    if (m_currentPanel && !m_currentPanel->isShown())
        m_currentPanel->Show();
    if (!m_succesivePopups.empty()) {
        // First in, first out. The entry leaves the queue before Show, so handlers that run during
        // Show no longer see it waiting.
        AUIPopup* next = m_succesivePopups.front();
        m_succesivePopups.pop_front();
        next->Show();
    }
}

// ---------------------------------------------------------------- processing popup

void AUIManager::OpenProcessingPopup(const std::string& message) {
    // The processing popup is optional; without one, requests to open or close it do nothing.
    if (m_processingPopup)
        m_processingPopup->Show(message);
}

void AUIManager::CloseProcessingPopup() {
    if (m_processingPopup)
        m_processingPopup->Hide();
}

// ---------------------------------------------------------------- overlays

AUITopCanvas* AUIManager::GetTopCanvas(std::type_index type) const {
    auto it = m_topCanvasesByType.find(type);
    return it == m_topCanvasesByType.end() ? nullptr : it->second;
}

AUITopCanvas* AUIManager::ShowTopCanvas(std::type_index type) {
    AUITopCanvas* topCanvas = GetTopCanvas(type);
    if (!topCanvas)
        ThrowUnknown("topCanvas", type);
    // Only the visibility changes: overlays have no history and Back does not consider them.
    topCanvas->SetVisible(true);
    return topCanvas;
}

AUITopCanvas* AUIManager::ShowTopCanvas(AUITopCanvas& topCanvas) {
    return ShowTopCanvas(topCanvas.GetType());
}

AUITopCanvas* AUIManager::HideTopCanvas(std::type_index type) {
    AUITopCanvas* topCanvas = GetTopCanvas(type);
    if (!topCanvas)
        ThrowUnknown("topCanvas", type);
    topCanvas->SetVisible(false);
    return topCanvas;
}

AUITopCanvas* AUIManager::HideTopCanvas(AUITopCanvas& topCanvas) {
    return HideTopCanvas(topCanvas.GetType());
}

// ---------------------------------------------------------------- back

void AUIManager::Update() {
    if (engine::Runtime::Current().input().GetKeyDown(engine::Key::Escape))
        Back(false);
}

void AUIManager::Back(bool force) {
    // One press handles one layer and stops. The processing popup comes first, whatever else is
    // open.
    if (m_processingPopup && m_processingPopup->isShown()) {
        m_processingPopup->Hide();
        return;
    }
    if (m_activePopup) {
        // An active popup uses up the press even when it is not closable and stays open. force
        // does not override this; it counts only for the panel below.
        CloseActivePopup(false);
        return;
    }
    // OnBackAction runs even when force is set, because it is evaluated first; force only ignores
    // its refusal.
    if (m_currentPanel && !m_currentPanel->OnBackAction() && !force)
        return;
    // With A in the history and B current, the first press returns to A and the next one leaves
    // the root panel.
    if (!m_previousPanels.empty())
        OnBackPreviousPanel();
    else
        OnLeaveRootPanel();
}

void AUIManager::OnLeaveRootPanel() {
    if (sceneManager)
        sceneManager->OnQuit();
}

void AUIManager::OnBackPreviousPanel() {
    ReOpenPreviousPanel();
}

// ---------------------------------------------------------------- automation

void AUIManager::RegisterAutomationState(engine::AutomationServer& server) {
    using Json = engine::AutomationServer::Json;
    // The callbacks capture nothing and ask for the current manager each time they run, so they
    // keep working when one manager replaces another. Without a manager or a current panel the
    // field is null.
    server.RegisterStateField("panel", [] {
        AUIManager* manager = current();
        if (!manager || !manager->currentPanel())
            return Json(nullptr);
        return Json(UITypeName::Of(manager->currentPanel()->GetType()));
    });
    server.RegisterStateField("popup", [] {
        AUIManager* manager = current();
        if (!manager || !manager->activePopup())
            return Json(nullptr);
        return Json(UITypeName::Of(manager->activePopup()->GetType()));
    });
    // Unlike the two fields above, this one is an empty array, not null, when there is no manager.
    server.RegisterStateField("shownPopups", [] {
        Json shown = Json::array();
        if (AUIManager* manager = current())
            for (AUIPopup* popup : manager->ShownPopups())
                shown.push_back(UITypeName::Of(popup->GetType()));
        return shown;
    });
}

} // namespace game
