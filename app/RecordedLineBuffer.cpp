/*
 * Serves a reader the source stream line by line, reporting each line to the callback before the
 * reader gets its first character.
 */
#include "app/RecordedLineBuffer.h"

namespace app {

RecordedLineBuffer::RecordedLineBuffer(std::istream& source, LineTaken taken)
    : m_source(source), m_taken(std::move(taken)) {}

RecordedLineBuffer::int_type RecordedLineBuffer::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!std::getline(m_source, m_line))
        return traits_type::eof();
    m_taken(m_line);
    // std::getline drops the newline, so it goes back on unless the source ended without one.
    if (!m_source.eof())
        m_line += '\n';
    if (m_line.empty())
        return traits_type::eof();
    setg(m_line.data(), m_line.data(), m_line.data() + m_line.size());
    return traits_type::to_int_type(*gptr());
}

} // namespace app
