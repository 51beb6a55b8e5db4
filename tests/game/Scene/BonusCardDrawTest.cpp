// The bonus-card draw on its own: which prize lands on the tapped card, at the bounds of the two rates and
// over many seeded draws, with and without an item left, and the shuffled variant's log lines.
#include "engine/core/Random.h"
#include "engine/platform/Cultures.h"
#include "game/Scene/MainScene/UI/BonusCardsPanel.h"
#include "game/core/UnlockableContent.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace game;

namespace {

// Tests the draw without a scene: it takes the tapped index, an input struct and a generator, and
// returns three prizes and a log. Small helpers build the usual input and sort a prize into item,
// big or small. Because equal seeds give equal sequences, a twin generator can foretell the values
// a draw will use, and the rates are then set exactly at or just below them. The odds themselves
// are measured over many draws with the default rates.
const UnlockableContent kItem{UnlockableContentType::ToothBrush, ClaimType::Shop, "b0", "Brush0"};

// Builds the common input. A null item means none is left to win, and the rates are not touched,
// so the struct's defaults apply unless a test sets them. The big amounts start at 500 and the
// small ones end at 60, which lets a prize be sorted by its value alone.
BonusCardsPanel::DrawInput Input(const UnlockableContent* item) {
    BonusCardsPanel::DrawInput input;
    input.item = item;
    input.bigAmounts = {500, 600, 700};
    input.smallAmounts = {50, 60};
    return input;
}

// The draw's first two [0, 1] values for `seed`, read from a twin generator.
std::pair<float, float> FirstValues(uint64_t seed) {
    // The twin is separate from the generator passed to Draw, so looking ahead does not use up any
    // of its values.
    engine::Random twin(seed);
    const float r1 = twin.Value();
    return {r1, twin.Value()};
}

// The limit of 500 suits the amounts used in these tests; IsSmall must keep the same limit so that
// a gem prize is one or the other.
bool IsBig(const BonusCardsPanel::Prize& p) {
    return p.type == ECardRewardType::GEMS && p.value >= 500;
}
bool IsSmall(const BonusCardsPanel::Prize& p) {
    return p.type == ECardRewardType::GEMS && p.value < 500;
}

// The order matters: the odds test uses these values as indexes into its counts, 0 for item, 1 for
// big and 2 for small.
enum class Outcome { Item, Big, Small };

Outcome OutcomeOf(const BonusCardsPanel::Prize& p) {
    if (p.type == ECardRewardType::ITEM)
        return Outcome::Item;
    return IsBig(p) ? Outcome::Big : Outcome::Small;
}

TEST(BonusCardDraw, TheThreeCardsAlwaysHoldTheItemABigAndASmallAmount) {
    // The cast gives both list entries one pointer type, without which the loop's list could not
    // be deduced.
    for (const UnlockableContent* item : {&kItem, static_cast<const UnlockableContent*>(nullptr)}) {
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            engine::Random random(seed);
            // Taking the seed modulo 3 taps each card 100 times over the 300 seeds.
            const int tapped = static_cast<int>(seed % 3);
            const auto result = BonusCardsPanel::Draw(tapped, Input(item), random);
            const auto& p = result.prizes;
            const auto items = std::count_if(p.begin(), p.end(),
                                             [](const auto& x) { return x.type == ECardRewardType::ITEM; });
            const auto bigs = std::count_if(p.begin(), p.end(), IsBig);
            const auto smalls = std::count_if(p.begin(), p.end(), IsSmall);
            // Without an item left, the item's place holds a second big amount.
            EXPECT_EQ(items, item ? 1 : 0) << seed;
            // The three counts add up to three cards either way: 1 + 1 + 1 with an item, 0 + 2 + 1
            // without.
            EXPECT_EQ(bigs, item ? 1 : 2) << seed;
            EXPECT_EQ(smalls, 1) << seed;
            for (const auto& prize : p) {
                if (prize.type == ECardRewardType::ITEM) {
                    EXPECT_EQ(prize.value, 0);
                }
            }
            EXPECT_TRUE(result.log.empty()) << "only the shuffled variant writes its decisions";
        }
    }
}

// Both rates are inclusive: a draw equal to the rate wins, the next float below the draw loses.
TEST(BonusCardDraw, EachRateIncludesItsBound) {
    struct Case {
        const char* name;
        bool itemAtBound; // r1 is the item rate, else r1 is above it and r2 is the big-amount rate
        bool justBelow;   // the rate is the next float below the draw
        Outcome expected;
    };
    const Case cases[] = {
        {"r1 = item rate", true, false, Outcome::Item},
        {"r1 just above item rate", true, true, Outcome::Small /* or Big: checked below */},
        {"r2 = big rate", false, false, Outcome::Big},
        {"r2 just above big rate", false, true, Outcome::Small},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 11; seed < 31; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            const auto [r1, r2] = FirstValues(seed);
            // No rate can lie below a draw of 0, as nextafter towards 0 stays at 0, so such a seed
            // cannot serve the cases just below.
            if (r1 <= 0.0f || r2 <= 0.0f)
                continue;
            BonusCardsPanel::DrawInput input = Input(&kItem);
            if (c.itemAtBound) {
                input.itemDropRate = c.justBelow ? std::nextafter(r1, 0.0f) : r1;
            } else {
                // The item rate sits one float below r1, so the first draw is sure to lose and r2
                // alone decides between big and small.
                input.itemDropRate = std::nextafter(r1, 0.0f);
                input.bestGemDropRate = c.justBelow ? std::nextafter(r2, 0.0f) : r2;
            }
            engine::Random random(seed);
            const auto result = BonusCardsPanel::Draw(1, input, random);
            const Outcome got = OutcomeOf(result.prizes[1]);
            // Once the item is missed, r2 is compared with the default big rate, which this case
            // leaves alone, so either gem amount is right and only the item is ruled out.
            if (c.itemAtBound && c.justBelow)
                EXPECT_NE(got, Outcome::Item);
            else
                EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(BonusCardDraw, TheTappedCardWinsWithTheConfiguredOdds) {
    constexpr int kDraws = 30000;
    for (const UnlockableContent* item : {&kItem, static_cast<const UnlockableContent*>(nullptr)}) {
        // The fixed seed makes the counts repeatable. Over 30000 draws the standard deviation of a
        // share is at most about 0.003, so the tolerance of 0.012 is roughly four of them.
        engine::Random random(2024);
        int counts[3] = {0, 0, 0};
        for (int i = 0; i < kDraws; ++i)
            ++counts[static_cast<int>(
                OutcomeOf(BonusCardsPanel::Draw(i % 3, Input(item), random).prizes[i % 3]))];
        const double n = kDraws;
        if (item) {
            // The item wins 0.2 of the draws. The other 0.8 splits 0.4 to 0.6, giving 0.32 big and
            // 0.48 small; without an item the big share becomes 0.2 + 0.32 = 0.52.
            EXPECT_NEAR(counts[0] / n, 0.2, 0.012);
            EXPECT_NEAR(counts[1] / n, 0.32, 0.012);
        } else {
            // The item case pays a big amount instead.
            EXPECT_EQ(counts[0], 0);
            EXPECT_NEAR(counts[1] / n, 0.52, 0.012);
        }
        EXPECT_NEAR(counts[2] / n, 0.48, 0.012);
    }
}

TEST(BonusCardDraw, AmountsComeFromTheArraysOrTheShuffledValues) {
    engine::Random random(5);
    for (int i = 0; i < 200; ++i) {
        for (const auto& p : BonusCardsPanel::Draw(0, Input(&kItem), random).prizes) {
            if (p.type != ECardRewardType::GEMS)
                continue;
            const std::vector<int32_t> allowed{500, 600, 700, 50, 60};
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), p.value), allowed.end()) << p.value;
        }
    }
    // The amount arrays stay filled, but 900 and 90 are not in them, so a prize taken from an
    // array would fail. With no item, all three prizes are gems and none has to be skipped.
    BonusCardsPanel::DrawInput shuffled = Input(nullptr);
    shuffled.shuffled = true;
    shuffled.bigGemValue = 900;
    shuffled.smallGemValue = 90;
    for (int i = 0; i < 50; ++i)
        for (const auto& p : BonusCardsPanel::Draw(2, shuffled, random).prizes)
            EXPECT_TRUE(p.value == 900 || p.value == 90) << p.value;
}

TEST(BonusCardDraw, TheShuffledVariantLogsEachDecision) {
    struct Case {
        const char* name;
        bool item;
        bool first;  // r1 within the item rate
        bool second; // r2 within the big-amount rate
    };
    const Case cases[] = {
        {"first prize, item", true, true, false},
        {"first prize, no item", false, true, false},
        {"second prize, item", true, false, true},
        {"third prize, no item", false, false, false},
    };
    constexpr uint64_t kSeed = 77;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same draws, made by a twin: r1, then (past the first prize) r2, then the other card.
        engine::Random twin(kSeed);
        const float r1 = twin.Value();
        // A won first prize takes no second value from the generator. Reading one here anyway
        // would shift the twin and give a wrong pick below.
        const float r2 = c.first ? 0.0f : twin.Value();
        const int pick = twin.Range(0, 2);
        // Card 1 is tapped, so cards 0 and 2 remain. If other is 0, last is 2, and if other is 2,
        // last is 0.
        const int other = pick == 0 ? 0 : 2;
        const int last = 2 - other;

        BonusCardsPanel::DrawInput input = Input(c.item ? &kItem : nullptr);
        input.shuffled = true;
        input.bigGemValue = 800;
        input.smallGemValue = 80;
        // Draws lie in [0, 1] and the bound is inclusive, so a rate of 1 wins for sure, while the
        // float below r1 loses.
        input.itemDropRate = c.first ? 1.0f : std::nextafter(r1, 0.0f);
        input.bestGemDropRate = c.second ? 1.0f : std::nextafter(r2, 0.0f);
        engine::Random random(kSeed);
        const auto result = BonusCardsPanel::Draw(1, input, random);

        std::vector<std::string> expected;
        if (c.first) {
            expected = {"1ST PRICE",
                        c.item ? "1ST PRICE l'item est connu GG / index 1= item"
                               : "1ST PRICE mais big gem / index 1 = Big gem de remplacement",
                        "1ST PRICE / index " + std::to_string(other) + " = big gem",
                        "1ST PRICE / index " + std::to_string(last) + " = small gem"};
        } else {
            const std::string rank = c.second ? "2ND PRICE" : "3rd PRICE";
            // The log writes r2 in the current culture, so the expected text goes through the same
            // formatter; the decimal sign may differ from that of std::to_string.
            expected = {"bon pas de chance pour le 1st donc new rnd :" +
                            engine::Cultures::FormatFloat(r2, engine::Cultures::Current()),
                        rank + " / index 1 = " + (c.second ? "big gem" : "small gem"),
                        rank + " / index " + std::to_string(other) + " = " +
                            (c.second ? "small gem" : "big gem"),
                        "l'index restant pour l'item est " + std::to_string(last),
                        c.item ? "l'item est connu" : "l'item est inconnu"};
        }
        EXPECT_EQ(result.log, expected);
        // Past the first prize, the two gem amounts take the tapped and the other card, which
        // leaves the item for the last one. When the first prize is won, the item is already on
        // the tapped card and the last holds the small amount.
        EXPECT_EQ(result.prizes[static_cast<size_t>(last)].type,
                  c.item && !c.first ? ECardRewardType::ITEM : ECardRewardType::GEMS);
    }
}

} // namespace
