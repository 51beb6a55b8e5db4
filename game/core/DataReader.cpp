/*
 * Turns parsed JSON into checked C++ values. Parse fills the caller's document and returns a
 * reader, a light view of one node: a pointer into that document, the node's path and the optional
 * problem list. Member and Element make child readers with longer paths, and the ReadData
 * overloads at the end build curves and materials from them. The document must outlive its readers
 * and stay unchanged, since they hold pointers and key positions into it. WarnUnusedKeys belongs
 * after the other reads of an object, because it lists the keys not asked for until then.
 */
#include "game/core/DataReader.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonErrorPath.h"
#include "game/core/DataFileError.h"

#include <cmath>
#include <limits>

namespace game {

using engine::FloatJson;

DataReader DataReader::Open(const std::filesystem::path& file, FloatJson& document, DataProblems* problems) {
    std::string bytes, error;
    switch (engine::AtomicFile::Read(file, bytes, error)) {
    case engine::AtomicFile::ReadStatus::Missing:
        throw DataFileError(file.string(), "", "a readable file (no such file)");
    case engine::AtomicFile::ReadStatus::Failed:
        throw DataFileError(file.string(), "", "a readable file (" + error + ")");
    case engine::AtomicFile::ReadStatus::Ok:
        break;
    }
    return Parse(file.string(), bytes, document, problems);
}

// Throws even when `problems` is given, as there is no document to go on with. The library's base
// exception is caught because a parse can fail on syntax or on a number's size, and each gets its
// own message.
DataReader DataReader::Parse(const std::string& file, std::string_view bytes, FloatJson& document,
                             DataProblems* problems) {
    try {
        document = FloatJson::parse(bytes);
    } catch (const FloatJson::exception& e) {
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
        std::string what = e.what();
        size_t at = what.find("] ");
        std::string reason = at == std::string::npos ? what : what.substr(at + 2);
        if (dynamic_cast<const FloatJson::parse_error*>(&e))
            throw DataFileError(file, "", "JSON text (" + reason + ")");
        // Good JSON with a number no float holds (1e39): the value's own path.
        throw DataFileError(file, engine::JsonErrorPath<FloatJson>::Find(bytes),
                            "a number within the range of a 32-bit float (" + reason + ")");
    }
    return DataReader(file, document, {}, problems);
}

// Keeps the node's address, not a copy. m_asked is null unless the node is an object. Two Member
// calls for the same key give readers with separate flags, so a nested object must be read and
// then checked for unused keys through one reader or its copies.
DataReader::DataReader(std::string file, const FloatJson& node, std::string path, DataProblems* problems)
    : m_file(std::move(file)), m_node(&node), m_path(std::move(path)),
      m_asked(node.is_object() ? std::make_shared<std::vector<bool>>(node.size(), false) : nullptr),
      m_problems(problems) {}

// Throws in checking mode too; the nearest enclosing Guard records the fault, and the rest of that
// Guard's work is skipped.
void DataReader::Fail(std::string_view expected) const {
    throw DataFileError(m_file, m_path, std::string(expected));
}

void DataReader::Report(std::string_view expected) const {
    if (!m_problems)
        Fail(expected);
    m_problems->Add(DataFileError(m_file, m_path, std::string(expected)));
}

void DataReader::RequireObject() const {
    if (!m_node->is_object())
        Fail("an object");
}

// The node must be an object: otherwise get_ref throws the library's own exception and m_asked is
// null. The walk counts positions because the flags are stored by position.
std::ptrdiff_t DataReader::FindAsked(std::string_view key) const {
    const FloatJson::object_t& members = m_node->get_ref<const FloatJson::object_t&>();
    size_t i = 0;
    for (auto it = members.begin(); it != members.end(); ++it, ++i) {
        if (it->first == key) {
            (*m_asked)[i] = true;
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

// Asking counts as using: WarnUnusedKeys no longer lists a key tested here, even if its value is
// never read.
bool DataReader::Has(std::string_view key) const {
    RequireObject();
    return FindAsked(key) >= 0;
}

DataReader DataReader::Member(std::string_view key) const {
    RequireObject();
    const std::ptrdiff_t index = FindAsked(key);
    std::string memberPath = m_path + "/" + std::string(key);
    // Not thrown through Fail, which would name the object itself: a missing "name" in
    // "/enviros/2" is reported at "/enviros/2/name".
    if (index < 0)
        throw DataFileError(m_file, memberPath, "a value (required)");
    const FloatJson::object_t& members = m_node->get_ref<const FloatJson::object_t&>();
    return DataReader(m_file, (members.begin() + index)->second, memberPath, m_problems);
}

// Covers this object's own keys only; a nested object needs a call on its own reader.
void DataReader::WarnUnusedKeys() const {
    if (!m_node->is_object())
        return;
    const FloatJson::object_t& members = m_node->get_ref<const FloatJson::object_t&>();
    size_t i = 0;
    for (auto it = members.begin(); it != members.end(); ++it, ++i) {
        if ((*m_asked)[i])
            continue;
        const std::string& key = it->first;
        if (m_problems)
            m_problems->Warn(m_file, m_path + "/" + key, "unknown key, ignored");
        else
            engine::Log::Warning("{}: {}/{}: unknown key, ignored", m_file, m_path, key);
    }
}

size_t DataReader::ArraySize() const {
    if (!m_node->is_array())
        Fail("an array");
    return m_node->size();
}

DataReader DataReader::Element(size_t index) const {
    if (!m_node->is_array() || index >= m_node->size())
        Fail("an array of at least " + std::to_string(index + 1) + " entries");
    return DataReader(m_file, (*m_node)[index], m_path + "/" + std::to_string(index), m_problems);
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
// has its own limit test. 3000000000 enters the first branch, exceeds 2147483647 and drops to
// Fail. 1.0 is a float to the library and fails too.
int32_t DataReader::Int() const {
    if (m_node->is_number_unsigned()) {
        if (m_node->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(m_node->get<uint64_t>());
    } else if (m_node->is_number_integer()) {
        int64_t v = m_node->get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
    }
    Fail("a 32-bit integer");
}

uint64_t DataReader::UInt64() const {
    if (m_node->is_number_unsigned())
        return m_node->get<uint64_t>();
    if (m_node->is_number_integer() && m_node->get<int64_t>() >= 0)
        return static_cast<uint64_t>(m_node->get<int64_t>());
    Fail("an unsigned 64-bit integer");
}

float DataReader::Float() const {
    if (!m_node->is_number() || !std::isfinite(m_node->get<float>()))
        Fail("a finite number");
    return m_node->get<float>();
}

bool DataReader::Bool() const {
    if (!m_node->is_boolean())
        Fail("true or false");
    return m_node->get<bool>();
}

std::string DataReader::String() const {
    if (!m_node->is_string())
        Fail("a string");
    return m_node->get<std::string>();
}

engine::Color DataReader::Color() const {
    static constexpr const char* kExpected =
        "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b] / [r, g, b, a] in 0..1)";
    if (m_node->is_string()) {
        const std::string& text = m_node->get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            Fail(kExpected);
        // Alpha stays 1 unless a fourth channel is given. For "#FF8000" the loop runs (7 - 1) / 2
        // = 3 times; at i = 1 it reads "80" as 8 * 16 + 0 = 128 and stores 128 / 255, about 0.502.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
            int value = 0;
            for (size_t j = 0; j < 2; ++j) {
                char c = text[1 + 2 * i + j];
                int digit = (c >= '0' && c <= '9')   ? c - '0'
                            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                     : -1;
                if (digit < 0)
                    Fail(kExpected);
                value = value * 16 + digit;
            }
            channels[i] = static_cast<float>(value) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (m_node->is_array() && (m_node->size() == 3 || m_node->size() == 4)) {
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < m_node->size(); ++i) {
            const FloatJson& c = (*m_node)[i];
            // The negated range test also refuses a NaN, for which both comparisons are false.
            if (!c.is_number() || !(c.get<float>() >= 0.0f && c.get<float>() <= 1.0f))
                Fail(kExpected);
            channels[i] = c.get<float>();
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    Fail(kExpected);
}

engine::Vector3 DataReader::Vector3() const {
    if (!m_node->is_array() || m_node->size() != 3)
        Fail("a 3-vector [x, y, z]");
    engine::Vector3 v;
    for (int i = 0; i < 3; ++i) {
        const FloatJson& c = (*m_node)[static_cast<size_t>(i)];
        if (!c.is_number() || !std::isfinite(c.get<float>()))
            Fail("a 3-vector [x, y, z]");
        v[i] = c.get<float>();
    }
    return v;
}

// These overloads let Required, Optional and the vector template read by type. Each assigns after
// the reader method has returned, so a fault leaves `out` as it was.
void ReadData(const DataReader& reader, int32_t& out) {
    out = reader.Int();
}
void ReadData(const DataReader& reader, uint64_t& out) {
    out = reader.UInt64();
}
void ReadData(const DataReader& reader, float& out) {
    out = reader.Float();
}
void ReadData(const DataReader& reader, bool& out) {
    out = reader.Bool();
}
void ReadData(const DataReader& reader, std::string& out) {
    out = reader.String();
}
void ReadData(const DataReader& reader, engine::Color& out) {
    out = reader.Color();
}
void ReadData(const DataReader& reader, engine::Vector3& out) {
    out = reader.Vector3();
}

// Fills a local curve and moves it out at the end, so a fault leaves `out` untouched. Keys have no
// Guard of their own: the first bad one ends the read in both modes.
void ReadData(const DataReader& reader, CurveData& out) {
    static constexpr const char* kExpected =
        "a curve: [[time, value, inTangent, outTangent], ...] with times in order";
    if (!reader.node().is_array() || reader.node().empty())
        reader.Fail(kExpected);
    CurveData curve;
    for (size_t i = 0; i < reader.ArraySize(); ++i) {
        DataReader key = reader.Element(i);
        if (!key.node().is_array() || key.node().size() != 4)
            key.Fail("a curve key [time, value, inTangent, outTangent]");
        CurveData::Keyframe k;
        k.time = key.Element(0).Float();
        k.value = key.Element(1).Float();
        k.inTangent = key.Element(2).Float();
        k.outTangent = key.Element(3).Float();
        // Equal times pass: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 fails at "/2/0" below the
        // curve's path.
        if (!curve.keys.empty() && k.time < curve.keys.back().time)
            key.Element(0).Fail("a key time not before the previous key's");
        curve.keys.push_back(k);
    }
    out = std::move(curve);
}

// Replaces `out` whole, so absent optional keys get MaterialData's defaults, not values already in
// `out`. In checking mode a fault in "shader", "color" or "texture" is recorded and the read goes
// on; one inside "floats" or "colors" leaves the function with `out` unchanged.
void ReadData(const DataReader& reader, MaterialData& out) {
    reader.RequireObject();
    MaterialData material;
    reader.Optional("shader", material.shader);
    reader.Required("color", material.color);
    reader.Optional("texture", material.texture);
    if (reader.Has("floats")) {
        DataReader floats = reader.Member("floats");
        floats.RequireObject();
        // Entry names are free, so the keys come from the document itself; going through Member
        // puts the entry's name in the error path.
        for (auto it = floats.node().begin(); it != floats.node().end(); ++it)
            material.floats.emplace_back(it.key(), floats.Member(it.key()).Float());
    }
    if (reader.Has("colors")) {
        DataReader colors = reader.Member("colors");
        colors.RequireObject();
        for (auto it = colors.node().begin(); it != colors.node().end(); ++it)
            material.colors.emplace_back(it.key(), colors.Member(it.key()).Color());
    }
    reader.WarnUnusedKeys();
    out = std::move(material);
}

} // namespace game
