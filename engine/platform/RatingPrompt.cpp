/*
 * Decides when the rating dialog may appear and records the player's answer. Counters, time stamps
 * and the decision live in the preference store and survive a restart, while the launch time and
 * the showing flag last for this run. Initialize has to run before Show can succeed; Show hands
 * this object to the dialog, which answers through one of the three action methods.
 */
#include "engine/platform/RatingPrompt.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RatingPromptAlert.h"
#include "engine/platform/WallClock.h"

#include <string>

namespace engine {

namespace {
constexpr int kUndecided = 0;
constexpr int kRated = 1;
constexpr int kRefused = 2;

// For example 1.5 hours needs 5400 seconds, and 0 hours passes at 0 seconds.
bool AtLeastHours(int64_t seconds, float hours) {
    return static_cast<double>(seconds) >= static_cast<double>(hours) * 3600.0;
}

// Wall-clock seconds are kept as decimal text: an int in the store would run out in 2038.
int64_t ReadStamp(const PreferenceStore& store, const char* key) {
    std::string text = store.GetString(key, "0");
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        // Text that is no number, or one too large, counts as 0, which callers treat as "not set".
        return 0;
    }
}
} // namespace

RatingPrompt::RatingPrompt(PreferenceStore& store, const WallClock& clock) : m_store(store), m_clock(clock) {}

int64_t RatingPrompt::Now() const {
    return m_clock.UtcNow();
}

void RatingPrompt::Initialize() {
    m_launchUtc = Now();
    // A repeated Initialize restarts the launch delay but does not count a second session.
    if (!m_initialized)
        SetInt(kSessionCountKey, sessionCount() + 1);
    if (ReadStamp(m_store, kFirstLaunchKey) == 0)
        m_store.SetString(kFirstLaunchKey, std::to_string(m_launchUtc));
    m_initialized = true;
    m_store.Save();
}

void RatingPrompt::SetAlert(RatingPromptAlert* alert) {
    if (m_showing)
        Hide();
    m_alert = alert;
}

void RatingPrompt::CustomEvent() {
    SetInt(kCustomEventCountKey, customEventCount() + 1);
    m_store.Save();
}

bool RatingPrompt::CanShow() const {
    if (!m_initialized || !m_alert || m_showing)
        return false;
    // Either final answer blocks the prompt in later sessions too, since it is read from the
    // store.
    if (m_store.GetInt(kDecisionKey, kUndecided) != kUndecided)
        return false;
    if (customEventCount() < m_settings.minimumCustomEventCount)
        return false;
    const int64_t now = Now();
    if (!AtLeastHours(now - m_launchUtc, m_settings.delayAfterLaunchHours))
        return false;
    const int64_t postponedAt = ReadStamp(m_store, kPostponedAtKey);
    if (postponedAt != 0 && !AtLeastHours(now - postponedAt, m_settings.postponeCooldownHours))
        return false;
    return true;
}

bool RatingPrompt::Show() {
    if (!CanShow())
        return false;
    // Set before ShowAlert, so a dialog that answers at once from inside that call still gets
    // hidden.
    m_showing = true;
    SetInt(kPromptCountKey, promptCount() + 1);
    m_store.Save();
    m_alert->ShowAlert(*this);
    return true;
}

void RatingPrompt::PositiveAction() {
    SetInt(kDecisionKey, kRated);
    m_store.Save();
    Hide();
}

void RatingPrompt::NegativeAction() {
    SetInt(kDecisionKey, kRefused);
    m_store.Save();
    Hide();
}

void RatingPrompt::NeutralAction() {
    m_store.SetString(kPostponedAtKey, std::to_string(Now()));
    m_store.Save();
    Hide();
}

int RatingPrompt::sessionCount() const {
    return m_store.GetInt(kSessionCountKey, 0);
}

int RatingPrompt::customEventCount() const {
    return m_store.GetInt(kCustomEventCountKey, 0);
}

int RatingPrompt::promptCount() const {
    return m_store.GetInt(kPromptCountKey, 0);
}

void RatingPrompt::Hide() {
    if (!m_showing)
        return;
    // Cleared before HideAlert, so a call back into Hide from there returns at once.
    m_showing = false;
    if (m_alert)
        m_alert->HideAlert();
}

void RatingPrompt::SetInt(const char* key, int value) {
    m_store.SetInt(key, value);
}

} // namespace engine
