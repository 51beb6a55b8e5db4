// The dialog a RatingPrompt shows: the game installs one (its rating popup), the prompt shows and hides
// it. The dialog answers through the prompt's PositiveAction / NegativeAction / NeutralAction.
#pragma once

namespace engine {

class RatingPrompt;

class RatingPromptAlert {
public:
    virtual ~RatingPromptAlert() = default;
    virtual void ShowAlert(RatingPrompt& prompt) = 0;
    virtual void HideAlert() = 0;
};

} // namespace engine
