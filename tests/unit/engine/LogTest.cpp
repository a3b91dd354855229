#include "engine/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

// A standard error that refuses lines (a full disk behind a redirect) is said once, in the buffer the QA
// driver and tests read, and the lines themselves are still kept there.
TEST(Log, AStandardErrorThatRefusesLinesIsSaidOnceAndTheLinesAreKept)
{
    engine::Log::Clear();
    const int saved = ::dup(2);
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ::dup2(full, 2);
    engine::Log::Info("test", "first");
    engine::Log::Info("test", "second");
    ::dup2(saved, 2);
    ::close(full);
    ::close(saved);

    std::vector<std::string> lines = engine::Log::Texts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[log] error: cannot write to standard error: No space left on device");
    EXPECT_EQ(lines[1], "[test] first");
    EXPECT_EQ(lines[2], "[test] second");
    engine::Log::Clear();
}
