// A stream buffer that hands out the lines of another stream one at a time and tells a callback about
// each line as it is taken: the protocol's command stream while a run is recorded, so each command is
// kept with the frame it arrived before, and while it is replayed, so each is checked against it.
#pragma once

#include <functional>
#include <istream>
#include <streambuf>
#include <string>

namespace app {

class RecordedLineBuffer : public std::streambuf {
public:
    using LineTaken = std::function<void(const std::string& line)>;

    // Does not own `source`; `taken` sees each line without its newline.
    RecordedLineBuffer(std::istream& source, LineTaken taken);

protected:
    int_type underflow() override;

private:
    std::istream& m_source;
    LineTaken m_taken;
    std::string m_line;
};

} // namespace app
