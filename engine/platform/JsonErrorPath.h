// Where in a JSON text parsing fails: the JSON pointer of the value being read when the parser gave up
// ("/game/gameSpeed", "/steps/3"; "" for the document itself or when the text parses). Used to name
// the value behind a number the document type cannot hold (1e39 for a float, 1e400 for a double),
// which the parser reports without a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <typename Json>
class JsonErrorPath {
public:
    static std::string Find(std::string_view text) {
        JsonErrorPath tracker;
        Json::sax_parse(text, &tracker);
        return tracker.m_failedAt;
    }

    // The SAX interface of nlohmann::json: follow containers, keys and array positions.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(typename Json::number_integer_t) { return Value(); }
    bool number_unsigned(typename Json::number_unsigned_t) { return Value(); }
    bool number_float(typename Json::number_float_t, const typename Json::string_t&) { return Value(); }
    bool string(typename Json::string_t&) { return Value(); }
    bool binary(typename Json::binary_t&) { return Value(); }
    bool start_object(std::size_t) {
        m_frames.push_back({false, 0, {}, false});
        return true;
    }
    bool key(typename Json::string_t& name) {
        m_frames.back().key = name;
        m_frames.back().hasKey = true;
        return true;
    }
    bool end_object() {
        m_frames.pop_back();
        return Value();
    }
    bool start_array(std::size_t) {
        m_frames.push_back({true, 0, {}, false});
        return true;
    }
    bool end_array() {
        m_frames.pop_back();
        return Value();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        m_failedAt = Pointer();
        return false;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
        bool hasKey;
    };

    // A value ended: the array it sits in moves to its next entry.
    bool Value() {
        if (!m_frames.empty() && m_frames.back().array)
            ++m_frames.back().index;
        return true;
    }
    std::string Pointer() const {
        std::string pointer;
        for (const Frame& frame : m_frames) {
            // An object whose first key has not come yet: the fault is in the object itself.
            if (!frame.array && !frame.hasKey)
                break;
            pointer += '/';
            if (frame.array) {
                pointer += std::to_string(frame.index);
                continue;
            }
            for (char c : frame.key) {
                if (c == '~')
                    pointer += "~0";
                else if (c == '/')
                    pointer += "~1";
                else
                    pointer += c;
            }
        }
        return pointer;
    }

    std::vector<Frame> m_frames;
    std::string m_failedAt;
};

} // namespace engine
