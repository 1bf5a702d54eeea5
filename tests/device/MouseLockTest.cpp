/*
 * Tests the lock that keeps two programs from configuring one mouse at once. In the fixture two
 * VirtualRigs link to the same virtual mouse and share a lock file created per test. The second
 * link must wait out its bounded timeout, is told who holds the lock, and gets it only after every
 * nested hold of the first link has been released. The other tests cover taking the lock at once
 * when no lock file is set, failing on a file that cannot be opened, finding the holder in the
 * system's lock list, and describing a holder as text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "VirtualMouseFixture.h"
#include "device/LockHolder.h"

using namespace kqm::device;
using kqm::device::testing::VirtualRig;
using std::chrono::milliseconds;

namespace {

/// Two programs' links to one mouse: the lock file stands for it, as a hidraw node does.
struct TwoPrograms : ::testing::Test {
    // The pid and the test name keep concurrent runs and separate tests off each other's lock
    // file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kqm-lock-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    VirtualRig first;
    VirtualRig second;
    void SetUp() override {
        // The file is created before either link locks, since a lock file that cannot be opened
        // makes lockMouse fail.
        std::ofstream(file).put('\0');
        first.transport.setLockFile(file.string());
        second.transport.setLockFile(file.string());
        // The second program's link sees the same mouse.
        second.mouse = first.mouse;
        // The rig's constructor already enumerated and opened its own mouse; clearing that
        // interface before adding the first rig's mouse makes the open below choose the shared
        // one.
        second.transport.interfaces().clear();
        second.transport.addMouse(first.mouse);
        ASSERT_TRUE(second.link.openMouse());
    }
    void TearDown() override { std::filesystem::remove(file); }
};

}  // namespace

TEST_F(TwoPrograms, TheSecondWaitsItsBoundedTimeAndIsToldWhoHoldsTheMouse) {
    ASSERT_EQ(first.link.lockMouse(milliseconds(0), first.sleeper), LockOutcome::Held);
    LockHolder toldWhileWaiting;
    int between = 0;
    // The second link waits 500 ms on its counted sleeper. It reports the holder through the first
    // callback, calls the second between attempts, and then gives up with Busy. The bounds let the
    // last sleep overrun by under 100 ms.
    EXPECT_EQ(
        second.link.lockMouse(
            milliseconds(500), second.sleeper, [&](const LockHolder& h) { toldWhileWaiting = h; }, [&] { ++between; }),
        LockOutcome::Busy);
    EXPECT_GE(second.sleeper.total(), milliseconds(500));
    EXPECT_LT(second.sleeper.total(), milliseconds(600));
    EXPECT_GT(between, 0);
    // This process holds it: the system names it.
    EXPECT_EQ(toldWhileWaiting.pid, ::getpid());
    EXPECT_EQ(second.link.lockHolder().pid, ::getpid());
    EXPECT_FALSE(second.link.lockHolder().program.empty());
    EXPECT_TRUE(second.link.heldElsewhere(second.sleeper));

    // Nested holds: the mouse is free only after the last.
    ASSERT_EQ(first.link.lockMouse(milliseconds(0), first.sleeper), LockOutcome::Held);
    first.link.unlockMouse();
    EXPECT_TRUE(second.link.heldElsewhere(second.sleeper));
    first.link.unlockMouse();
    EXPECT_FALSE(second.link.heldElsewhere(second.sleeper));
    EXPECT_EQ(second.link.lockMouse(milliseconds(0), second.sleeper), LockOutcome::Held);
    EXPECT_TRUE(first.link.heldElsewhere(first.sleeper));
    // Releasing the link gives the lock up with the handle.
    second.link.release();
    EXPECT_FALSE(first.link.heldElsewhere(first.sleeper));
}

TEST(MouseLock, AMouseWithNothingToShareIsTakenAtOnce) {
    VirtualRig rig;
    // No lock file is set on this rig, so the lock is taken without waiting, and mouseLocked
    // follows lock and unlock.
    EXPECT_EQ(rig.link.lockMouse(milliseconds(0), rig.sleeper), LockOutcome::Held);
    EXPECT_TRUE(rig.link.mouseLocked());
    rig.link.unlockMouse();
    EXPECT_FALSE(rig.link.mouseLocked());
}

TEST(MouseLock, AFileThatCannotBeOpenedIsAFailureToLockNotABusyMouse) {
    VirtualRig rig;
    rig.transport.setLockFile("/nonexistent/kqm-lock");
    EXPECT_EQ(rig.link.lockMouse(milliseconds(100), rig.sleeper), LockOutcome::Failed);
    EXPECT_NE(rig.link.lockError().find("/nonexistent/kqm-lock"), std::string::npos);
    // A zero total shows the failure is reported at once, without spending any of the 100 ms
    // allowed.
    EXPECT_EQ(rig.sleeper.total(), milliseconds(0));
}

TEST(MouseLock, TheHolderIsFoundInTheSystemsListOfLocks) {
    const std::string locks =
        "1: POSIX  ADVISORY  WRITE 700 00:19:1234 0 EOF\n"
        "2: FLOCK  ADVISORY  WRITE 812 00:05:1234 0 EOF\n"
        "2: -> FLOCK  ADVISORY  WRITE 999 00:05:1234 0 EOF\n"
        "3: FLOCK  ADVISORY  WRITE 4321 fd:01:77 0 EOF\n";
    struct Case {
        LockedFile file;
        std::optional<long> pid;
    };
    // Entries are matched by hex device major:minor and inode. The POSIX entry at 00:19:1234 and
    // the waiting '->' entry with pid 999 are not taken, and inode 1235 has no entry.
    for (const auto& [file, pid] : {Case{{0, 5, 1234}, 812}, Case{{0xfd, 1, 77}, 4321},
                                    Case{{0, 0x19, 1234}, std::nullopt}, Case{{0, 5, 1235}, std::nullopt}}) {
        SCOPED_TRACE(file.inode);
        EXPECT_EQ(flockHolderPid(locks, file), pid);
    }
    // The program name comes first when it is known, and an empty holder gives an empty string.
    EXPECT_EQ(describe(LockHolder{4321, "kqm2710ctl"}), "kqm2710ctl, process 4321");
    EXPECT_EQ(describe(LockHolder{4321, ""}), "process 4321");
    EXPECT_EQ(describe(LockHolder{}), "");
}
