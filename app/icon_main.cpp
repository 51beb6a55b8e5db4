// Writes the application icon as PNG files for the install step: foamlane-icon SIZE FILE [SIZE FILE ...].
#include "app/AppIcon.h"

#include <charconv>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    // The program name counts as an argument, so complete pairs make argc odd: one pair gives 3.
    // An even count means a size without its file.
    if (argc < 3 || argc % 2 == 0) {
        std::cerr << "usage: foamlane-icon SIZE FILE [SIZE FILE ...]\n";
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view text = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        // from_chars stops at the first character that is not part of the number, so "64px" yields
        // 64 and is caught only by the check on end. A number too large for int sets ec.
        if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::cerr << "foamlane-icon: SIZE: expected a whole number from 16 to 1024, got '" << text
                      << "'\n";
            return 2;
        }
        std::string error;
        // Pairs are handled one by one, so files written before a bad size or a failed write stay
        // on disk.
        if (!app::AppIcon::WritePng(argv[i + 1], size, error)) {
            std::cerr << "foamlane-icon: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
