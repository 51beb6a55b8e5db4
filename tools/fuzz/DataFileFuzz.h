// The shared body of the data file fuzz targets: any bytes given as the file named `file` must
// either load or be refused with a DataFileError whose one-line message starts with the file's name
// and a JSON path; any other exception, a crash or undefined behaviour is a finding.
#pragma once

#include "FuzzCheck.h"
#include "game/core/DataFileError.h"
#include "game/core/DataReader.h"

#include <string>
#include <string_view>

namespace fuzz {

// `read(root)` reads the document into the loader's record, throwing DataFileError.
template <typename Read>
void LoadDataFile(const char* file, std::string_view bytes, Read&& read) {
    try {
        engine::FloatJson document;
        read(game::DataReader::Parse(file, bytes, document));
    } catch (const game::DataFileError& error) {
        const std::string message = error.Message();
        Require(message.rfind(std::string(file) + ": /", 0) == 0,
                "the message does not start with file: /path");
        Require(message.find('\n') == std::string::npos, "the message is not one line");
        Require(!error.expected().empty(), "the message does not say what was expected");
    }
}

} // namespace fuzz
