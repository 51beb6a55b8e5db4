#include "game/UI/AUIManager.h"

#include "game/UI/UIFrameworkError.h"
#include "game/UI/UITypeName.h"

namespace game {

AUIPanel* AUIManager::OpenPanel(std::type_index type, bool, bool) {
    ThrowUnknown("panel", type);
}
AUIPanel* AUIManager::OpenPanel(AUIPanel&, bool, bool) {
    return nullptr;
}
AUIPanel* AUIManager::OpenPanelAllTime(std::type_index type) {
    ThrowUnknown("panel", type);
}
void AUIManager::ClosePanel(std::type_index type) {
    ThrowUnknown("panel", type);
}
void AUIManager::ReOpenPreviousPanel() {}
void AUIManager::SetCurrentPanelAsRoot() {}
AUIPanel* AUIManager::GetPanel(std::type_index) const {
    return nullptr;
}
AUIPopup* AUIManager::OpenPopup(std::type_index type) {
    ThrowUnknown("popup", type);
}
AUIPopup* AUIManager::OpenPopup(AUIPopup&) {
    return nullptr;
}
void AUIManager::ClosePopup(std::type_index type) {
    ThrowUnknown("popup", type);
}
void AUIManager::CloseActivePopup(bool) {}
AUIPopup* AUIManager::GetPopup(std::type_index) const {
    return nullptr;
}
std::vector<AUIPopup*> AUIManager::ShownPopups() const {
    return {};
}
void AUIManager::OpenProcessingPopup(const std::string&) {}
void AUIManager::CloseProcessingPopup() {}
AUITopCanvas* AUIManager::ShowTopCanvas(std::type_index type) {
    ThrowUnknown("topCanvas", type);
}
AUITopCanvas* AUIManager::ShowTopCanvas(AUITopCanvas&) {
    return nullptr;
}
AUITopCanvas* AUIManager::HideTopCanvas(std::type_index type) {
    ThrowUnknown("topCanvas", type);
}
AUITopCanvas* AUIManager::HideTopCanvas(AUITopCanvas&) {
    return nullptr;
}
AUITopCanvas* AUIManager::GetTopCanvas(std::type_index) const {
    return nullptr;
}
void AUIManager::Back(bool) {}
void AUIManager::OnLeaveRootPanel() {}
void AUIManager::OnBackPreviousPanel() {}
void AUIManager::RegisterAutomationState(engine::AutomationServer&) {}
void AUIManager::Awake() {
    s_current = this;
}
void AUIManager::Update() {}
void AUIManager::OnDestroy() {
    if (s_current == this)
        s_current = nullptr;
}
std::string AUIManager::TypeName() const {
    return UITypeName::Of(*this);
}
void AUIManager::ThrowUnknown(const char* kind, std::type_index type) const {
    throw UIFrameworkError(TypeName() + " - Do not have " + kind + " [" + UITypeName::Of(type) + "].");
}
void AUIManager::HandlePopupOpened(AUIPopup*) {}
void AUIManager::HandlePopupClosed(AUIPopup*) {}
void AUIManager::RemoveFromHistory(std::type_index) {}

} // namespace game
