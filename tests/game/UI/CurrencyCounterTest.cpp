/*
 * Tests a currency label that either shows a new amount at once or counts towards it, with a scale
 * pulse, particles, sliding, fading and a shake. The fixture assembles the counter by hand and
 * wires its fields directly. A test sets a starting amount, asks for another, advances the
 * runtime's time and reads back text, scale, position or colour. While a count runs, the target
 * and the amount on screen differ, and many checks depend on which of the two is read.
 */
#include "game/UI/CurrencyCounter.h"

#include "UITestSupport.h"
#include "engine/platform/Cultures.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"

#include <string>

using namespace game;
using namespace game::testing;

namespace {

class CurrencyCounterTest : public UIFixture {
protected:
    CurrencyCounterTest() {
        engine::Runtime::ConstructionScope scope;
        engine::Canvas* canvas = engine::Canvas::Create("Canvas");
        // This pill carries the counter and is also the rectangle it slides. Later tests rely on
        // its numbers: (10, 20) is the shown position and 300 the width.
        engine::Image* pill = UIFactory::Image("Pill", &canvas->rectTransform(), {0.5f, 0.5f}, {10.0f, 20.0f},
                                               {300.0f, 100.0f}, {0, 0, 0, 1});
        engine::Image* icon = UIFactory::Image("Icon", &pill->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.0f},
                                               {80.0f, 80.0f}, {1, 1, 1, 1});
        engine::Text* label = UIFactory::Label("Value", &pill->rectTransform(), {1.0f, 0.5f}, {0.0f, 0.0f},
                                               {200.0f, 90.0f}, "", 60.0f);
        mirror = UIFactory::Label("Mirror", &pill->rectTransform(), {1.0f, 0.5f}, {0.0f, 0.0f},
                                  {200.0f, 90.0f}, "", 60.0f);
        burst = UIParticleBurst::Create(&pill->rectTransform(), {});
        loop = UIParticleBurst::Create(&pill->rectTransform(), {});
        counter = pill->gameObject().AddComponent<CurrencyCounter>();
        counter->m_text = label;
        counter->m_icon = icon;
        // A second label beside the main one, so a test can check that each receives the same
        // text.
        counter->m_counterTextArray = {mirror};
        counter->m_rectTransformParent = &pill->rectTransform();
        counter->m_canvasGroup = pill->gameObject().AddComponent<engine::CanvasGroup>();
        counter->m_burstParticleSystem = burst;
        counter->m_loopParticleSystem = loop;
    }

    std::string Text() const { return counter->CounterText(); }
    // Reads the main label's vertical scale, which is 1 at rest and differs from 1 during a pulse
    // or punch.
    float LabelScale() const { return counter->m_text->transform().localScale().y; }

    CurrencyCounter* counter = nullptr;
    engine::Text* mirror = nullptr;
    UIParticleBurst* burst = nullptr;
    UIParticleBurst* loop = nullptr;
};

TEST_F(CurrencyCounterTest, SmallChangesShowAtOnceWithABurstAndBigOnesCount) {
    struct Case {
        float start, target;
        bool counts;
        bool burstParticles;
        bool loopParticles;
    };
    // The limit is a difference of 3 in either direction: 100 to 103 is shown at once, 100 to 104
    // counts. Particles accompany gains and not spends, so 100 to 96 counts without them. An
    // unchanged amount still punches the label.
    const Case cases[] = {
        {100, 101, false, true, false}, // one gem: at once, burst with particles
        {100, 103, false, true, false}, // exactly the limit
        {100, 97, false, false, false}, // a small spend bursts without particles
        {100, 100, false, false, false},
        {100, 104, true, false, true}, // just over: counts, pulsing with particles
        {100, 96, true, false, false}, // a spend counts without particles
        {0, 5000, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.target));
        // Clears whatever the previous row left running, since all rows share one counter. Play
        // counts keep growing across rows, so they are compared with the values noted just before
        // the update.
        counter->ResetAll();
        counter->SetCurrencyInstant(c.start);
        const int bursts = burst->playCount(), loops = loop->playCount();
        counter->UpdateDisplay(c.target);
        EXPECT_EQ(counter->isCounting(), c.counts);
        // Read before any time passes: a counting label still shows the start, an immediate one
        // already shows the target.
        EXPECT_EQ(Text(), std::to_string(static_cast<int>(c.counts ? c.start : c.target)));
        EXPECT_EQ(burst->playCount() > bursts, c.burstParticles);
        EXPECT_EQ(loop->playCount() > loops, c.loopParticles);
        Frames(3);
        if (c.counts)
            EXPECT_GT(LabelScale(), 1.0f) << "pulses while counting";
        else
            EXPECT_NE(LabelScale(), 1.0f) << "the burst punches the label";
        // Outlasts both the count and the punch, so the text must be on the target and the scale
        // back at rest.
        Seconds(1.6f);
        EXPECT_FALSE(counter->isCounting());
        EXPECT_EQ(Text(), std::to_string(static_cast<int>(c.target)));
        EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
    }
}

TEST_F(CurrencyCounterTest, CountingPassesThroughTheMiddleAndEndsOnTheExactValue) {
    counter->SetCurrencyInstant(uint64_t{0});
    // Not representable as a float: the end must still be exact.
    counter->UpdateDisplay(uint64_t{123456789}, "", 1.0f);
    Seconds(0.5f);
    EXPECT_TRUE(counter->isCounting());
    // Half of the target is about 61.7 million. The wide bounds show that the count is under way
    // without fixing the exact value of a given frame.
    EXPECT_GT(counter->shownValue(), 40000000u);
    EXPECT_LT(counter->shownValue(), 80000000u);
    EXPECT_EQ(mirror->text(), Text()) << "every label shows the same text";
    Seconds(0.6f);
    EXPECT_FALSE(counter->isCounting());
    // Floats of this size are 8 apart, so a final value that passed through one would read
    // 123456792.
    EXPECT_EQ(Text(), "123456789");
    EXPECT_EQ(counter->value(), 123456789u);

    // A new count starts from the value on screen, not from the old target.
    counter->UpdateDisplay(uint64_t{1000}, "", 1.0f);
    Seconds(0.5f);
    counter->UpdateDisplay(uint64_t{2000}, "", 1.0f);
    // The second count was heading down to 1000 and was cut off half-way. A restart from its
    // target would show 1000 here, so a larger value proves that the new count took over from the
    // screen.
    EXPECT_GT(counter->shownValue(), 1000u) << "carries on from the intermediate value";
    EXPECT_LT(counter->shownValue(), 123456789u);
    Seconds(1.1f);
    EXPECT_EQ(Text(), "2000");
}

TEST_F(CurrencyCounterTest, DefaultTimesAreTheConfiguredGainAndLossTimers) {
    AppHarness app(false);
    app.config.game.defaultCounterGainTimer = 1.0f;
    app.config.game.defaultCounterLooseTimer = 3.0f;
    // The application needs a frame to initialise before the counter can take its default timers
    // from the configuration, hence the assertion.
    Frames(1);
    ASSERT_TRUE(ApplicationManager::isInitialized());

    counter->SetCurrencyInstant(uint64_t{100});
    counter->UpdateDisplay(uint64_t{200});
    Seconds(1.05f);
    EXPECT_FALSE(counter->isCounting()) << "a gain takes the gain timer";
    EXPECT_EQ(Text(), "200");

    counter->UpdateDisplay(uint64_t{100});
    // 2.5 seconds is past the gain timer but short of the loss timer of 3, so the count must still
    // be running; another 0.6 brings it to 3.1 and the end.
    Seconds(2.5f);
    EXPECT_TRUE(counter->isCounting()) << "a spend takes the loss timer";
    EXPECT_GT(counter->shownValue(), 100u);
    Seconds(0.6f);
    EXPECT_EQ(Text(), "100");

    // An explicit time wins over both.
    counter->UpdateDisplay(uint64_t{50}, "", 0.5f);
    // Going from 100 to 50 is a spend that would take 3 seconds by default, so being done after
    // 0.55 shows that the given time was used.
    Seconds(0.55f);
    EXPECT_EQ(Text(), "50");
}

TEST_F(CurrencyCounterTest, TextUsesThePrefixAndEngineeringNotationOrTheFloatPattern) {
    struct Case {
        float value;
        const char* prefix;
        bool engineering;
        const char* pattern;
        const char* text;
    };
    // Engineering notation keeps three digits and cuts the rest instead of rounding: 999999 gives
    // 999K, not 1M. With it switched off, the pattern sets the decimals, so 1 with "0.0" becomes
    // 1.0. The prefix goes in front in both forms.
    const Case cases[] = {
        {999, "", true, "0", "999"},       {1234, "", true, "0", "1.23K"},    {999999, "", true, "0", "999K"},
        {1000000, "", true, "0", "1M"},    {1234.9f, "", true, "0", "1.23K"}, {1234, "", false, "0", "1234"},
        {2.5f, "X", false, "0.0", "X2.5"}, {1.0f, "X", false, "0.0", "X1.0"}, {42, "+", false, "0", "+42"},
    };
    for (const Case& c : cases) {
        counter->SetCurrencyInstant(c.value, c.prefix, c.engineering, c.pattern);
        EXPECT_EQ(Text(), c.text) << c.value;
    }

    // Counting writes the same form, all the way to the end.
    counter->SetCurrencyInstant(0.0f, "", true);
    counter->UpdateDisplay(uint64_t{12345678}, "", 0.5f, true);
    Seconds(0.25f);
    EXPECT_NE(Text().find('M'), std::string::npos) << Text();
    Seconds(0.3f);
    EXPECT_EQ(Text(), "12.3M");

    // The current culture is shared by the whole process. The text is copied while French is set
    // and the saved culture is put back before the check, so later tests do not inherit the
    // decimal comma.
    const engine::CultureInfo saved = engine::Cultures::Current();
    engine::Cultures::SetCurrent(engine::Cultures::ForName("fr-FR"));
    counter->SetCurrencyInstant(uint64_t{1234}, "", true);
    const std::string french = Text();
    engine::Cultures::SetCurrent(saved);
    EXPECT_EQ(french, "1,23K");
}

TEST_F(CurrencyCounterTest, TheOlderSetValueStillCountsWithItsPrefix) {
    // SetValue takes its prefix and duration from these fields, whereas UpdateDisplay receives
    // them as arguments.
    counter->m_prefix = "+";
    counter->m_countDuration = 0.4f;
    counter->SetValue(0, true);
    EXPECT_EQ(Text(), "+0");
    counter->SetValue(80);
    // The new target is stored at once, while the amount on screen stays at 0 until time passes.
    EXPECT_EQ(counter->value(), 80u);
    EXPECT_EQ(counter->shownValue(), 0u);
    Seconds(0.45f);
    EXPECT_EQ(Text(), "+80");
    EXPECT_EQ(counter->shownValue(), 80u);
    counter->SetValue(81);
    EXPECT_EQ(Text(), "+81") << "one more is shown at once";
}

TEST_F(CurrencyCounterTest, SlidesBetweenShownAndHiddenPlacesAndFades) {
    engine::RectTransform& rect = *counter->m_rectTransformParent;
    counter->m_hiddenOffset = {0.0f, 200.0f};
    counter->m_useFade = true;
    counter->ResetToHiddenPos();
    // The hidden place is the shown one plus the offset: (10, 20) + (0, 200) = (10, 220).
    EXPECT_EQ(rect.anchoredPosition(), engine::Vector2(10.0f, 220.0f));
    EXPECT_FLOAT_EQ(counter->m_canvasGroup->alpha(), 0.0f);
    counter->SetVisible(true);
    Seconds(0.6f);
    EXPECT_EQ(rect.anchoredPosition(), engine::Vector2(10.0f, 20.0f));
    EXPECT_FLOAT_EQ(counter->m_canvasGroup->alpha(), 1.0f);
    counter->SetVisible(false, true);
    EXPECT_EQ(rect.anchoredPosition(), engine::Vector2(10.0f, 220.0f));

    // Hiding by its own width moves it sideways, away from the offset's side.
    counter->m_useDynamicWidthOffset = true;
    // The width replaces the offset and is not added to it: x becomes 10 + 300 = 310 and y is back
    // at 20.
    counter->SetVisible(false, true);
    EXPECT_EQ(rect.anchoredPosition(), engine::Vector2(10.0f + 300.0f, 20.0f));

    // With no offset nothing moves.
    counter->SetVisible(true, true);
    // The width option is still on, yet a zero offset wins over it: neither the instant nor the
    // animated hide moves the pill from (10, 20).
    counter->m_hiddenOffset = {0.0f, 0.0f};
    counter->SetVisible(false, true);
    counter->SetVisible(false);
    Seconds(0.6f);
    EXPECT_EQ(rect.anchoredPosition(), engine::Vector2(10.0f, 20.0f));
}

TEST_F(CurrencyCounterTest, DisablingStopsTheCountWhereItIs) {
    counter->SetCurrencyInstant(uint64_t{0});
    counter->UpdateDisplay(uint64_t{1000}, "", 1.0f);
    Seconds(0.5f);
    const std::string midway = Text();
    // Disabling ends the count and resets the scale within the call, but leaves the text on the
    // intermediate amount.
    counter->SetEnabled(false);
    EXPECT_FALSE(counter->isCounting());
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
    // Longer than the half second the count had left, so one still running would have reached
    // 1000.
    Seconds(1.0f);
    EXPECT_EQ(Text(), midway);
    EXPECT_NE(midway, "1000");
}

TEST_F(CurrencyCounterTest, ShakeTintsTheLabelAndReturnsToItsColour) {
    // The shaken rectangle is the pill itself, which rests at x = 10; that is the home position in
    // the checks below.
    engine::RectTransform* shake = counter->m_rectTransformParent;
    counter->m_shakeParent = shake;
    const engine::Color own = counter->m_text->color();
    counter->ShakeFx();
    EXPECT_EQ(counter->m_text->color(), counter->m_shakeTextColor);
    Seconds(0.2f);
    EXPECT_NE(shake->anchoredPosition().x, 10.0f) << "moves while shaking";
    // Together with the 0.2 above this makes 1.1 seconds, by which time the shake is over, the
    // colour restored and the position within half a unit of home.
    Seconds(0.9f);
    EXPECT_EQ(counter->m_text->color(), own);
    EXPECT_NEAR(shake->anchoredPosition().x, 10.0f, 0.5f) << "comes back home";
}

} // namespace
