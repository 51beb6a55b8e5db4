// The rules of the player's name, as the settings popup edits it: shown and stored in upper case
// (ASCII and Latin-1 letters; scripts without case, emoji, quotes and backslashes pass as typed), at most
// kMaxCharacters code points (the field refuses more while typing), and an empty or blank entry keeps
// the previous name.
#pragma once

#include <string>
#include <string_view>

namespace game {

class PlayerName {
public:
    static constexpr int kMaxCharacters = 16;

    static std::string Upper(std::string_view text);
    // The name to keep after `entered` was typed over `previous`.
    static std::string Accept(std::string_view entered, const std::string& previous);
};

} // namespace game
