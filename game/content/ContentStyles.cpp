/*
 * Builds the fixed tables of head and toothbrush looks and finds a head by name. Each table is a
 * function-local static, filled on first use and never changed afterwards, so the references and
 * pointers handed out stay valid until the program shuts down. The head tables start from two
 * helpers that set what humans or monsters have in common, then adjust single entries before the
 * list is returned. FindHead searches the three head tables; toothbrushes are not part of that
 * search.
 */
#include "game/content/ContentStyles.h"

namespace game {

namespace {

using Hair = HeadStyle::Hair;
using Horns = HeadStyle::Horns;

// Only the radius is optional. sadColor is the same for each human, so a head that needs another
// one must change it after this call, as the tables do with freckles and iris colour.
HeadStyle Human(std::string name, unsigned skin, unsigned shadow, Hair hair, unsigned hairColor,
                unsigned accent, float radius = 1.0f) {
    HeadStyle s;
    s.name = std::move(name);
    s.skin = skin;
    s.skinShadow = shadow;
    s.hair = hair;
    s.hairColor = hairColor;
    s.accentColor = accent;
    s.radius = radius;
    s.sadColor = 0xa9c4f0;
    return s;
}

// Takes no radius: a monster gets 1.02 together with the shared red iris, pointed ears, lip and
// sad colours. Callers override these on the returned copy.
HeadStyle Monster(std::string name, unsigned skin, unsigned shadow, Horns horns, unsigned hornColor,
                  int eyes) {
    HeadStyle s;
    s.name = std::move(name);
    s.monster = true;
    s.skin = skin;
    s.skinShadow = shadow;
    s.horns = horns;
    s.hornColor = hornColor;
    s.eyeCount = eyes;
    s.irisColor = 0xd93b3b;
    s.pointyEars = true;
    s.lipColor = 0x5a3a6a;
    s.sadColor = 0x8a6a9a;
    s.radius = 1.02f;
    return s;
}

} // namespace

const std::vector<HeadStyle>& ContentStyles::HumanHeads() {
    static const std::vector<HeadStyle> styles = [] {
        std::vector<HeadStyle> list;
        list.push_back(Human("HumanHeadRound", 0xffcfb0, 0xe39a94, Hair::Bob, 0x7a4a32, 0xff7aa8));
        list.push_back(Human("HumanHeadTall", 0xf5c09a, 0xd98f86, Hair::Bun, 0x3d2a24, 0x7fd3ff, 1.05f));
        list.push_back(Human("HumanHeadPigtails", 0xffd6bd, 0xeaa0a0, Hair::Pigtails, 0xff8fc7, 0xfff07a));
        list.push_back(Human("HumanHeadCurly", 0xc98a62, 0xa0645a, Hair::Curly, 0x2e1f1a, 0xff9ecf, 1.02f));
        list.push_back(Human("HumanHeadSunhat", 0xf2b98e, 0xd08a7a, Hair::SunHat, 0xffd36b, 0xfff2c4));
        list.push_back(Human("HumanHeadSurfer", 0xe6a878, 0xc27a6a, Hair::Spiky, 0xffe066, 0x4fc3f7, 1.03f));
        list.push_back(Human("HumanHeadNightcap", 0xffd9c2, 0xd99aa8, Hair::NightCap, 0x8a6a4a, 0x7c8cff));
        list.push_back(Human("HumanHeadBeard", 0xf0b48c, 0xc98a80, Hair::Beard, 0x8a4a2a, 0xffffff, 1.05f));
        // These tweaks go by position in the list: 2 is the pigtails head, 5 the surfer, 4 the
        // sunhat and 6 the nightcap. Inserting or reordering entries above moves the tweaks to
        // other heads unless the indices change too.
        list[2].freckles = true;
        list[5].freckles = true;
        list[4].irisColor = 0x2f7a4f;
        list[6].irisColor = 0x3a5ac9;
        return list;
    }();
    return styles;
}

const std::vector<HeadStyle>& ContentStyles::MonsterHeads() {
    static const std::vector<HeadStyle> styles = [] {
        std::vector<HeadStyle> list;
        list.push_back(Monster("ZombieHeadHorns", 0x9be07a, 0x5a9a6a, Horns::Pair, 0xfff0b3, 2));
        list.push_back(Monster("ZombieHeadCyclops", 0xc39bf0, 0x7a5ab0, Horns::Single, 0xffe08a, 1));
        list.push_back(Monster("ZombieHeadFangs", 0x7fd9a8, 0x4a9a8a, Horns::None, 0xffffff, 2));
        list.push_back(Monster("ZombieHeadPurple", 0xb07ae0, 0x6a4aa0, Horns::Curly, 0xffc27a, 3));
        list.push_back(Monster("ZombieHeadSlime", 0xb5e35a, 0x6aa04a, Horns::Antennae, 0x6aa04a, 2));
        list.push_back(Monster("ZombieHeadMummy", 0xa8d8a0, 0x6a9a7a, Horns::None, 0xffffff, 1));
        // Also by position, counting from 0: entry 2 is the fangs head and entry 5 the mummy. New
        // heads are best added at the end of the list, which leaves these indices right.
        list[2].fangs = true;
        list[2].ears = true;
        list[0].fangs = true;
        list[4].slime = true;
        list[4].accentColor = 0xd8ff7a;
        list[5].bandages = true;
        list[5].accentColor = 0xf1e8d0;
        list[5].ears = false;
        list[3].accentColor = 0xffe066;
        list[1].eyeSize = 1.0f;
        return list;
    }();
    return styles;
}

const std::vector<HeadStyle>& ContentStyles::FinisherRowHeads() {
    static const std::vector<HeadStyle> styles = [] {
        std::vector<HeadStyle> list;
        // The finisher heads share one radius, 1.3. Human takes it as its last argument, while the
        // two monsters below need it set afterwards because Monster fixes 1.02.
        list.push_back(Human("FinisherHeadRound", 0xffcfb0, 0xe39a94, Hair::Bob, 0x7a4a32, 0xff7aa8, 1.3f));
        list.push_back(Human("FinisherHeadCurly", 0xc98a62, 0xa0645a, Hair::Curly, 0x2e1f1a, 0xff9ecf, 1.3f));
        list.push_back(Human("FinisherHeadBun", 0xf5c09a, 0xd98f86, Hair::Bun, 0xff8fc7, 0x7fd3ff, 1.3f));
        HeadStyle monster = Monster("FinisherHeadMonster", 0x9be07a, 0x5a9a6a, Horns::Pair, 0xfff0b3, 2);
        monster.radius = 1.3f;
        list.push_back(monster);
        HeadStyle cyclops = Monster("FinisherHeadCyclops", 0xc39bf0, 0x7a5ab0, Horns::Single, 0xffe08a, 1);
        cyclops.radius = 1.3f;
        list.push_back(cyclops);
        return list;
    }();
    return styles;
}

const std::vector<BrushStyle>& ContentStyles::ToothBrushes() {
    // The values are matched to BrushStyle by position, so a change in the order of its fields
    // must be repeated in each row here.
    static const std::vector<BrushStyle> styles = {
        {"ToothBrushClassic", BrushStyle::Handle::Classic, 0x6fb6ff, 0xffffff, 0xffffff, 0x7fd3ff, true},
        {"ToothBrushBamboo", BrushStyle::Handle::Bamboo, 0xd8b16a, 0x9a7a3a, 0xf7f0dc, 0xd8c79a, false},
        {"ToothBrushElectric", BrushStyle::Handle::Electric, 0xffffff, 0x4fc3f7, 0xffffff, 0x4fc3f7, true},
        {"ToothBrushCandy", BrushStyle::Handle::Candy, 0xffffff, 0xff5f9e, 0xffffff, 0xff9ecf, true},
        {"ToothBrushGold", BrushStyle::Handle::Gold, 0xffcf3b, 0xfff2a0, 0xffffff, 0xffe066, true},
        {"ToothBrushRocket", BrushStyle::Handle::Rocket, 0xff6b6b, 0xffffff, 0xffffff, 0xffd36b, true},
        {"ToothBrushTrophy", BrushStyle::Handle::Trophy, 0x7c6bff, 0xffcf3b, 0xffffff, 0xb8a8ff, true},
        {"ToothBrushStar", BrushStyle::Handle::Star, 0x5fd9a8, 0xffe066, 0xffffff, 0xa8f0d0, true},
    };
    return styles;
}

// Compares whole names, case included, and returns the first match in the order human, monster,
// finisher row, so a name must be unique across all three tables to be reachable. The first call
// builds all three tables, even if the name is in the first. The result points into a static table
// and must not be deleted.
const HeadStyle* ContentStyles::FindHead(const std::string& name) {
    for (const auto* list : {&HumanHeads(), &MonsterHeads(), &FinisherRowHeads()})
        for (const HeadStyle& style : *list)
            if (style.name == name)
                return &style;
    return nullptr;
}

} // namespace game
