// What a checking read of the authored data found: every fault (as the loaders would report the first
// one) and warnings about values that are legal but suspicious, each with its file and JSON path.
// A DataReader given one goes on past a fault (see DataReader::Guard) instead of stopping at it.
#pragma once

#include "game/core/DataFileError.h"

#include <string>
#include <vector>

namespace game {

struct DataWarning {
    std::string file;
    std::string path;
    std::string text;

    // "levels/a.json: /steps: lasts about 12 s at speed 10 (under 30 s)"
    std::string Message() const { return file + ": " + (path.empty() ? "/" : path) + ": " + text; }
};

class DataProblems {
public:
    void Add(const DataFileError& error) {
        // A fault reached twice (a value read again by a later check) is listed once.
        for (const DataFileError& known : m_errors)
            if (known.file() == error.file() && known.path() == error.path() &&
                known.expected() == error.expected())
                return;
        m_errors.push_back(error);
    }
    void Warn(std::string file, std::string path, std::string text) {
        m_warnings.push_back({std::move(file), std::move(path), std::move(text)});
    }

    const std::vector<DataFileError>& errors() const { return m_errors; }
    const std::vector<DataWarning>& warnings() const { return m_warnings; }
    bool empty() const { return m_errors.empty() && m_warnings.empty(); }

private:
    std::vector<DataFileError> m_errors;
    std::vector<DataWarning> m_warnings;
};

} // namespace game
