// One parsed protocol command as its handler sees it: the command name, the JSON object, typed field
// readers that check what outside callers send, and the two shapes of answer.
//
// A reader returns an empty optional when the field is missing, has the wrong type or is out of
// range, and keeps the first such problem as a message naming the command and the field; Fail()
// turns it into the answer. Integer fields accept whole-valued JSON floats (2.0).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AutomationRequest {
public:
    using Json = nlohmann::ordered_json;

    AutomationRequest(std::string command, const Json& object)
        : m_command(std::move(command)), m_object(object) {}

    const std::string& command() const { return m_command; }
    const Json& object() const { return m_object; }
    bool Has(std::string_view field) const { return m_object.contains(field); }

    std::optional<int64_t> Integer(std::string_view field, int64_t min, int64_t max);
    // A finite number in [min, max].
    std::optional<double> Number(std::string_view field, double min, double max);
    std::optional<std::string> String(std::string_view field);
    // A string that is one of `allowed`.
    std::optional<std::string> Choice(std::string_view field,
                                      std::initializer_list<std::string_view> allowed);
    std::optional<bool> Boolean(std::string_view field);

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    // {"ok":true, ...fields}
    static Json Ok(const Json& fields = Json::object());
    // {"ok":false,"error":"<command>: <message>"}
    Json Fail(std::string_view message) const;
    // The answer for the first field problem.
    Json Fail() const { return Fail(m_error); }

private:
    const Json* Field(std::string_view field, const char* expected);
    void Problem(std::string_view field, const char* expected, const Json* got);

    std::string m_command;
    const Json& m_object;
    std::string m_error;
};

} // namespace engine
