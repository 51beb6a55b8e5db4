// A stream buffer that writes to a file descriptor, so the protocol answers can go to a private copy of
// standard output while file descriptor 1 itself points at standard error.
#pragma once

#include <array>
#include <streambuf>

namespace app {

class FileDescriptorBuffer : public std::streambuf {
public:
    // Does not take ownership of `fd`.
    explicit FileDescriptorBuffer(int fd);
    ~FileDescriptorBuffer() override;
    FileDescriptorBuffer(const FileDescriptorBuffer&) = delete;
    FileDescriptorBuffer& operator=(const FileDescriptorBuffer&) = delete;

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    bool WriteAll(const char* data, size_t size);

    int m_fd;
    std::array<char, 4096> m_buffer;
};

} // namespace app
