#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "platform/Terminal.h"

namespace quillmere::platform {
namespace {

// The CLI writes UTF-8 to a terminal and the CSV's own encoding elsewhere:
// a pseudo-terminal is one, either end of a pipe is not, nor a closed
// descriptor.
TEST(Terminal, PseudoTerminalIsOnePipeIsNot) {
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(IsTerminal(slave));
    ::close(master);
    ::close(slave);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_FALSE(IsTerminal(pipeEnds[0]));
    EXPECT_FALSE(IsTerminal(pipeEnds[1]));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    EXPECT_FALSE(IsTerminal(pipeEnds[1]));
}

}  // namespace
}  // namespace quillmere::platform
