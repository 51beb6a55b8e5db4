// The look of one head template: skin, hair or horns, eyes, teeth rows and the sad tints. The head
// builder turns a style into a model; the content registers one style per head template.
#pragma once

#include <string>

namespace game {

struct HeadStyle {
    enum class Hair { None, Bob, Bun, Pigtails, Curly, Spiky, SunHat, NightCap, Beard };
    enum class Horns { None, Pair, Single, Curly, Antennae };

    std::string name;
    bool monster = false;
    unsigned skin = 0xffc9a8;
    unsigned skinShadow = 0xd99a8c;
    float radius = 1.0f;
    Hair hair = Hair::None;
    unsigned hairColor = 0x6b4a3a;
    unsigned accentColor = 0xff7aa8;
    Horns horns = Horns::None;
    unsigned hornColor = 0xfff0b3;
    int eyeCount = 2;
    float eyeSize = 1.0f;
    unsigned irisColor = 0x3b2e5a;
    bool ears = true;
    bool pointyEars = false;
    bool fangs = false;
    bool bandages = false;
    bool slime = false;
    bool freckles = false;
    unsigned lipColor = 0xe86a7a;
    unsigned sadColor = 0x9fb7d9;
};

} // namespace game
