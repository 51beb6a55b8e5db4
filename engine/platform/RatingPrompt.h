// The rating prompt: decides when to invite the player to rate the game, from its own statistics kept
// in the preference store, and shows the installed dialog (RatingPromptAlert).
//
// Settings (Configure): the minimum number of custom events counted before a prompt, the delay after
// the launch (hours of wall-clock time since Initialize) before the first prompt of a session, and the
// cooldown (hours) after a postponed prompt. Statistics (keys "RatingPrompt.*"): sessions, custom
// events, first launch, the moment of the last postpone, and whether the player rated or refused.
//
// Show() prompts only when every condition holds: initialised, a dialog installed, none showing, never
// rated nor refused, enough custom events, the launch delay passed and no postpone cooldown running.
// The dialog's answers: positive (rate; the store page is the platform's business) and negative (no)
// end prompting for good; neutral (later) postpones by the cooldown. Each answer hides the dialog.
// Times come from the WallClock given at construction (UTC seconds). Statistics are saved to the store
// at once.
#pragma once

#include <cstdint>

namespace engine {

class PreferenceStore;
class RatingPromptAlert;
class WallClock;

class RatingPrompt {
public:
    struct Settings {
        int minimumCustomEventCount = 0;
        float delayAfterLaunchHours = 0.0f;
        float postponeCooldownHours = 0.0f;
    };

    static constexpr const char* kSessionCountKey = "RatingPrompt.sessionCount";
    static constexpr const char* kCustomEventCountKey = "RatingPrompt.customEventCount";
    static constexpr const char* kFirstLaunchKey = "RatingPrompt.firstLaunchUtc";
    static constexpr const char* kPostponedAtKey = "RatingPrompt.postponedAtUtc";
    static constexpr const char* kPromptCountKey = "RatingPrompt.promptCount";
    // 0 undecided, 1 rated, 2 refused.
    static constexpr const char* kDecisionKey = "RatingPrompt.decision";

    RatingPrompt(PreferenceStore& store, const WallClock& clock);

    void Configure(const Settings& settings) { m_settings = settings; }
    const Settings& settings() const { return m_settings; }
    // Starts the session: counts it, notes the first launch, and starts the launch delay now.
    void Initialize();
    bool isInitialized() const { return m_initialized; }

    // The dialog to show (not owned; null removes it). A dialog showing is hidden first.
    void SetAlert(RatingPromptAlert* alert);
    RatingPromptAlert* alert() const { return m_alert; }

    // Counts one custom event toward minimumCustomEventCount.
    void CustomEvent();
    // Whether Show() would prompt now.
    bool CanShow() const;
    // Prompts when CanShow(); true when the dialog was shown.
    bool Show();
    bool isShowing() const { return m_showing; }

    void PositiveAction();
    void NegativeAction();
    void NeutralAction();

    int sessionCount() const;
    int customEventCount() const;
    int promptCount() const;

private:
    void Hide();
    void SetInt(const char* key, int value);
    int64_t Now() const;

    PreferenceStore& m_store;
    const WallClock& m_clock;
    Settings m_settings;
    RatingPromptAlert* m_alert = nullptr;
    int64_t m_launchUtc = 0;
    bool m_initialized = false;
    bool m_showing = false;
};

} // namespace engine
