/*
 * Collects characters in a fixed array and writes them out when it fills, on a flush and at
 * destruction.
 */
#include "app/FileDescriptorBuffer.h"

#include <cerrno>
#include <unistd.h>

namespace app {

FileDescriptorBuffer::FileDescriptorBuffer(int fd) : m_fd(fd) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

FileDescriptorBuffer::~FileDescriptorBuffer() {
    sync();
}

bool FileDescriptorBuffer::WriteAll(const char* data, size_t size) {
    while (size > 0) {
        // A write may take only part: if 1000 of 4096 bytes go out, the next pass sends the other
        // 3096.
        ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

FileDescriptorBuffer::int_type FileDescriptorBuffer::overflow(int_type ch) {
    if (sync() != 0)
        return traits_type::eof();
    // sync has just emptied the buffer, so ch fits; eof asks for the flush alone.
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

int FileDescriptorBuffer::sync() {
    size_t pending = static_cast<size_t>(pptr() - pbase());
    bool ok = WriteAll(pbase(), pending);
    // Reset even after a failed write, so the pending bytes are not sent again.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return ok ? 0 : -1;
}

} // namespace app
