/*
 * Reads typed fields out of one command's JSON and shapes the answers. Each reader builds its
 * expectation text, looks the field up through Field, then checks type and range; a failure goes
 * through Problem, which keeps just the first message. A handler can therefore read several fields
 * in a row, test failed() once and return Fail(). Dereference a reader's optional only after such
 * a test.
 */
#include "engine/automation/AutomationRequest.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {
// How a bad value is quoted back: its JSON text, cut short.
std::string Describe(const AutomationRequest::Json& value) {
    // The `replace` handler turns invalid UTF-8 into a replacement character; the default handler
    // would throw while an error is being reported.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kMaxShown = 40;
    // Counts bytes, so the cut may fall inside a multi-byte character; the server's dump of the
    // answer uses `replace` too and copes with that.
    if (text.size() > kMaxShown)
        text = text.substr(0, kMaxShown) + "...";
    return text;
}
} // namespace

void AutomationRequest::Problem(std::string_view field, const char* expected, const Json* got) {
    if (!m_error.empty())
        return;
    if (got)
        m_error = fmt::format("'{}' must be {}, got {}", field, expected, Describe(*got));
    else
        m_error = fmt::format("missing field '{}' ({})", field, expected);
}

// The pointer leads into the caller's JSON, not a copy. A field present with the value null is
// found here and then rejected by the reader's type check, so it is reported as wrong, not
// missing.
const AutomationRequest::Json* AutomationRequest::Field(std::string_view field, const char* expected) {
    auto it = m_object.find(field);
    if (it == m_object.end()) {
        Problem(field, expected, nullptr);
        return nullptr;
    }
    return &*it;
}

std::optional<int64_t> AutomationRequest::Integer(std::string_view field, int64_t min, int64_t max) {
    std::string expected = fmt::format("an integer from {} to {}", min, max);
    const Json* value = Field(field, expected.c_str());
    if (!value)
        return std::nullopt;
    std::optional<int64_t> result;
    // Tested first because is_number_integer() is true for unsigned values as well. With max 9,
    // 18446744073709551615 is dropped by the unsigned comparison, where casting first would make
    // it -1.
    if (value->is_number_unsigned()) {
        uint64_t u = value->get<uint64_t>();
        if (u <= static_cast<uint64_t>(max))
            result = static_cast<int64_t>(u);
    } else if (value->is_number_integer()) {
        result = value->get<int64_t>();
    } else if (value->is_number_float()) {
        // 2.0 becomes 2; 2.5 leaves `result` empty and is reported below.
        double d = value->get<double>();
        // Whole floats within int64 range only; the range check below does the rest.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e18)
            result = static_cast<int64_t>(d);
    }
    if (!result || *result < min || *result > max) {
        Problem(field, expected.c_str(), value);
        return std::nullopt;
    }
    return result;
}

std::optional<double> AutomationRequest::Number(std::string_view field, double min, double max) {
    std::string expected = fmt::format("a number from {} to {}", min, max);
    const Json* value = Field(field, expected.c_str());
    if (!value)
        return std::nullopt;
    if (!value->is_number()) {
        Problem(field, expected.c_str(), value);
        return std::nullopt;
    }
    double d = value->get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        Problem(field, expected.c_str(), value);
        return std::nullopt;
    }
    return d;
}

std::optional<std::string> AutomationRequest::String(std::string_view field) {
    const Json* value = Field(field, "a string");
    if (!value)
        return std::nullopt;
    if (!value->is_string()) {
        Problem(field, "a string", value);
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::string> AutomationRequest::Choice(std::string_view field,
                                                     std::initializer_list<std::string_view> allowed) {
    std::string expected = "one of";
    for (std::string_view option : allowed)
        expected += fmt::format(" \"{}\"", option);
    const Json* value = Field(field, expected.c_str());
    if (!value)
        return std::nullopt;
    // The match is exact and case-sensitive. A wrong type and an unlisted string both fall through
    // to the same Problem call.
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        if (std::find(allowed.begin(), allowed.end(), text) != allowed.end())
            return text;
    }
    Problem(field, expected.c_str(), value);
    return std::nullopt;
}

std::optional<bool> AutomationRequest::Boolean(std::string_view field) {
    const Json* value = Field(field, "true or false");
    if (!value)
        return std::nullopt;
    if (!value->is_boolean()) {
        Problem(field, "true or false", value);
        return std::nullopt;
    }
    return value->get<bool>();
}

AutomationRequest::Json AutomationRequest::Ok(const Json& fields) {
    // The JSON type keeps insertion order, so `ok` comes first; a field itself named `ok` would
    // overwrite the true.
    Json answer = Json::object();
    answer["ok"] = true;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        answer[it.key()] = it.value();
    return answer;
}

AutomationRequest::Json AutomationRequest::Fail(std::string_view message) const {
    Json answer = Json::object();
    answer["ok"] = false;
    answer["error"] = fmt::format("{}: {}", m_command, message);
    return answer;
}

} // namespace engine
