// A fault in an authored data file (config.json, catalog.json, levels): the file, the JSON path of the
// faulty value ("/enviros/2/skyBox/skyColors", "" for the whole document) and what was expected there.
// The application reports Message() on standard error and exits with code 2.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class DataFileError : public std::runtime_error {
public:
    DataFileError(std::string file, std::string path, std::string expected)
        : std::runtime_error(Compose(file, path, expected)), m_file(std::move(file)), m_path(std::move(path)),
          m_expected(std::move(expected)) {}

    // "catalog.json: /enviros/2/skyBox/skyColors: expected an array of 3 colours"
    std::string Message() const { return what(); }
    const std::string& file() const { return m_file; }
    const std::string& path() const { return m_path; }
    const std::string& expected() const { return m_expected; }

private:
    static std::string Compose(const std::string& file, const std::string& path,
                               const std::string& expected) {
        return OneLine(file + ": " + (path.empty() ? "/" : path) + ": expected " + expected);
    }
    // The message is one line whatever the file holds: control characters (a key or a value with a
    // line break in it) are written as \xNN.
    static std::string OneLine(std::string text) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        out.reserve(text.size());
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += c;
            }
        }
        return out;
    }

    std::string m_file;
    std::string m_path;
    std::string m_expected;
};

} // namespace game
