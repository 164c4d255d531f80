/*
 * Runs the single-instance lock through its life: the first Acquire in a folder wins, and a second
 * Acquire for the same name reports AlreadyRunning. That second start leaves one notice, which
 * TakeNotice returns exactly once. After Release a later instance acquires even with old files
 * left behind, and a missing folder gives Failed.
 */
#include "framework/platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Vexo;

namespace
{

TEST(InstanceLock, SecondStartNotifiesTheFirstAndStepsAside)
{
    char pattern[] = "/tmp/vexo_lock_XXXXXX";
    std::string folder = mkdtemp(pattern);

    InstanceLock first;
    ASSERT_EQ(first.Acquire(folder, "IronBarrage"), InstanceLock::Result::Acquired);
    EXPECT_FALSE(first.TakeNotice());
    {
        InstanceLock second;
        EXPECT_EQ(second.Acquire(folder, "IronBarrage"), InstanceLock::Result::AlreadyRunning);
    }
    EXPECT_TRUE(first.TakeNotice());
    EXPECT_FALSE(first.TakeNotice()) << "one notice, one raise";

    // Once the first instance is gone, the next start runs, even with the old files lying there.
    first.Release();
    InstanceLock third;
    EXPECT_EQ(third.Acquire(folder, "IronBarrage"), InstanceLock::Result::Acquired);
    third.Release();

    InstanceLock nowhere;
    EXPECT_EQ(nowhere.Acquire(folder + "/missing/folder", "IronBarrage"), InstanceLock::Result::Failed);
    std::filesystem::remove_all(folder);
}

} // namespace
