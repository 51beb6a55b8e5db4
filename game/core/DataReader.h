// Reads authored JSON data (config.json, catalog.json, level files) with checks: each access names its
// JSON path, and a value that is missing, of the wrong type or out of range throws DataFileError
// naming the file, the path and what was expected. The loaders catch it at their entry point and hand
// it to the caller as a value; nothing else in the game sees the exception.
//
//     DataReader root = DataReader::Open(path, document);   // missing file / bad JSON -> error
//     root.Required("targetFrameRate", config.targetFrameRate);
//     root.Optional("version", config.version);             // absent: keeps the code default
//     root.WarnUnusedKeys();                                 // log keys nobody read (typos)
//
// Value readers are free functions `void ReadData(const DataReader&, T&)`, so each loader adds its own
// record types next to its code.
//
// Checking mode (a reader given a DataProblems, as --check-data reads): a fault inside Required,
// Optional, an array element or a Guard is recorded and the read goes on with the next value, which
// keeps its default; Report records a range fault and returns; unknown keys become warnings. Without
// one, all of these throw at the first fault as before.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/FloatJson.h"
#include "game/core/CurveData.h"
#include "game/core/DataFileError.h"
#include "game/core/DataProblems.h"
#include "game/core/MaterialData.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DataReader {
public:
    // Parses `file` into `document` and returns a reader of its root. Throws DataFileError when the file
    // cannot be read or is not JSON.
    // With `problems`, the reader checks rather than stops (the file itself must still be JSON).
    static DataReader Open(const std::filesystem::path& file, engine::FloatJson& document,
                           DataProblems* problems = nullptr);
    // The same over bytes already read; `file` is the name used in messages.
    static DataReader Parse(const std::string& file, std::string_view bytes, engine::FloatJson& document,
                            DataProblems* problems = nullptr);
    // A reader of an in-memory document; `file` is the name used in messages. With `problems`, the reader
    // and every reader taken from it check rather than stop (see above).
    DataReader(std::string file, const engine::FloatJson& node, std::string path = {},
               DataProblems* problems = nullptr);

    const engine::FloatJson& node() const { return *m_node; }
    const std::string& path() const { return m_path; }
    const std::string& file() const { return m_file; }
    [[noreturn]] void Fail(std::string_view expected) const;
    // A value that was read but is out of range: Fail, or in checking mode record and return.
    void Report(std::string_view expected) const;
    // Runs `read`; in checking mode a fault it throws is recorded and the caller goes on.
    template <typename F>
    void Guard(F&& read) const {
        if (!m_problems) {
            read();
            return;
        }
        try {
            read();
        } catch (const DataFileError& error) {
            m_problems->Add(error);
        }
    }
    DataProblems* problems() const { return m_problems; }

    // --- objects ---
    void RequireObject() const;
    bool Has(std::string_view key) const;
    // The member `key`; fails "a value" at its path when absent.
    DataReader Member(std::string_view key) const;
    template <typename T>
    void Required(std::string_view key, T& out) const {
        Guard([&] { ReadData(Member(key), out); });
    }
    template <typename T>
    void Optional(std::string_view key, T& out) const {
        Guard([&] {
            if (Has(key))
                ReadData(Member(key), out);
        });
    }
    // Logs a warning for each member that no Has / Member / Required / Optional call asked about.
    void WarnUnusedKeys() const;

    // --- arrays ---
    size_t ArraySize() const;
    DataReader Element(size_t index) const;

    // --- plain values of this node ---
    int32_t Int() const;
    uint64_t UInt64() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    engine::Color Color() const;
    engine::Vector3 Vector3() const;

private:
    std::string m_file;
    const engine::FloatJson* m_node;
    std::string m_path;
    // Index of the member `key` of this object, marked as asked; -1 when absent.
    std::ptrdiff_t FindAsked(std::string_view key) const;

    // Which members of this object some Has / Member call asked about, by position (objects only;
    // shared by the reader's copies).
    std::shared_ptr<std::vector<bool>> m_asked;
    DataProblems* m_problems = nullptr;
};

void ReadData(const DataReader& reader, int32_t& out);
void ReadData(const DataReader& reader, uint64_t& out);
void ReadData(const DataReader& reader, float& out);
void ReadData(const DataReader& reader, bool& out);
void ReadData(const DataReader& reader, std::string& out);
void ReadData(const DataReader& reader, engine::Color& out);
void ReadData(const DataReader& reader, engine::Vector3& out);
// [[time, value, inTangent, outTangent], ...], at least one key, times not decreasing.
void ReadData(const DataReader& reader, CurveData& out);
void ReadData(const DataReader& reader, MaterialData& out);

template <typename T>
void ReadData(const DataReader& reader, std::vector<T>& out) {
    size_t count = reader.ArraySize();
    std::vector<T> items(count);
    for (size_t i = 0; i < count; ++i)
        reader.Guard([&] { ReadData(reader.Element(i), items[i]); });
    out = std::move(items);
}

} // namespace game
