#include "framework/Runtime.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include <sys/socket.h>
#include <unistd.h>

namespace Quorvane {
namespace {

// A connection whose other end is gone, as the display's is once the X server has ended.
struct BrokenConnection {
    BrokenConnection()
    {
        int ends[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            throw std::runtime_error("no socket pair");
        ours = ends[0];
        ::close(ends[1]);
    }
    ~BrokenConnection() { ::close(ours); }
    BrokenConnection(const BrokenConnection&) = delete;
    BrokenConnection& operator=(const BrokenConnection&) = delete;
    int ours = -1;
};

// The tests run inside a running runtime, as the program's event loop does.
TEST(Runtime, AWriteToAConnectionWhoseOtherEndIsGoneFailsAndTheRunGoesOn)
{
    const BrokenConnection connection;
    const char byte = 0;
    EXPECT_EQ(::write(connection.ours, &byte, 1), -1);
    EXPECT_EQ(errno, EPIPE);
}

} // namespace
} // namespace Quorvane
