/*
 * Runs MouseTransactions against a VirtualRig and checks the virtual mouse's memory along with its
 * log of sent command frames. The commands seen here are enter 1, identify 3, reload 8 and leave
 * 2. A transaction opens with enter and identify and, whatever fails later, closes with reload and
 * leave; an image write is followed by a separate check transaction. The counted sleeper turns the
 * mandated waits into exact totals. Fault switches on the mouse force refused chips, a cleared
 * write-enable flag, other stored ids, a wrong marker, stalls, refusals and lost writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "VirtualMouseFixture.h"

using namespace kqm::device;
using kqm::device::testing::VirtualRig;
using std::chrono::milliseconds;

namespace {
// readDevInfo accepts stored ids equal to either the expected pair or the second pair it is given,
// as StoredIdsDecideAcceptance shows.
constexpr StoredIds kExpected{0xFF, 0xFF};
constexpr StoredIds kNoReserve{0, 0};
}  // namespace

TEST(MouseTransactions, FullReadAndWriteCostTheMandatedWaits) {
    VirtualRig rig;
    std::array<std::uint8_t, 2048> image{};
    ASSERT_EQ(rig.transactions.readDevInfo(kExpected, kNoReserve).outcome, DevInfoOutcome::Accepted);
    ASSERT_TRUE(rig.transactions.readAll(image));
    // enter + identify (2 x 10), id read (10 + 1 chunk x 5), read setup 10 + 342 chunks x 5, reload + leave.
    EXPECT_EQ(rig.sleeper.total(), milliseconds(20 + 15 + 10 + 342 * 5 + 20));
    EXPECT_EQ(image, rig.mouse->memory());

    rig.sleeper.reset();
    image[0x100] = 0x42;
    EXPECT_EQ(rig.transactions.writeImage(image).outcome, WriteOutcome::Verified);
    // identify 20, setup 10 + 342 x 10, reload + leave 20; check: identify 20, 10 + 43 x 5, reload + leave 20.
    EXPECT_EQ(rig.sleeper.total(), milliseconds(20 + 10 + 342 * 10 + 20 + 20 + 10 + 43 * 5 + 20));
    EXPECT_EQ(rig.mouse->memory(), image);
    EXPECT_FALSE(rig.mouse->inConfiguration());
}

TEST(MouseTransactions, RefusedChipsAreNeverReadOrWritten) {
    for (const std::uint8_t model : {std::uint8_t{0x35}, std::uint8_t{0x75}}) {
        SCOPED_TRACE(model);
        VirtualRig rig;
        rig.mouse->faults().chipModel = model;
        const auto before = rig.mouse->memory();
        std::array<std::uint8_t, 2048> image{};
        EXPECT_EQ(rig.transactions.writeImage(image).outcome, WriteOutcome::NotWritable);
        EXPECT_EQ(rig.mouse->memory(), before);
        // Reload and leave are still sent, and the check that ends every image write finds nothing to read.
        EXPECT_EQ(rig.commands(), (std::vector<std::uint8_t>{1, 3, 8, 2, 1, 3, 8, 2}));
        rig.mouse->clearLog();

        const auto info = rig.transactions.readDevInfo(kExpected, kNoReserve);
        EXPECT_EQ(info.outcome, DevInfoOutcome::ChipRefused);
        // A refused chip closes the handle, whereas refused ids keep it open.
        EXPECT_FALSE(rig.link.isOpen());
        EXPECT_EQ(rig.count(Command::ReadSetup) + rig.count(Command::WriteSetup), 0);
    }
}

TEST(MouseTransactions, WriteEnableFlagClearWritesNothing) {
    VirtualRig rig;
    rig.mouse->faults().eepromFlag = false;
    const std::array<std::uint8_t, 4> bytes{1, 2, 3, 4};
    EXPECT_EQ(rig.transactions.writeRange(0x100, bytes).outcome, WriteOutcome::NotWritable);
    // The flag is checked before any write setup is sent.
    EXPECT_EQ(rig.count(Command::WriteSetup), 0);
}

TEST(MouseTransactions, StoredIdsDecideAcceptance) {
    VirtualRig rig;
    // The stored ids live at 0x036 and 0x037: they are refused against both pairs, then accepted
    // once they equal either one.
    rig.mouse->memory()[0x036] = 0x12;
    rig.mouse->memory()[0x037] = 0x34;
    const auto refused = rig.transactions.readDevInfo(kExpected, kNoReserve);
    EXPECT_EQ(refused.outcome, DevInfoOutcome::IdsRefused);
    EXPECT_EQ(refused.storedIds, (StoredIds{0x12, 0x34}));
    EXPECT_TRUE(rig.link.isOpen());  // the handle stays open
    EXPECT_FALSE(rig.mouse->inConfiguration());
    EXPECT_EQ(rig.transactions.readDevInfo(kExpected, StoredIds{0x12, 0x34}).outcome, DevInfoOutcome::Accepted);
    EXPECT_EQ(rig.transactions.readDevInfo(StoredIds{0x12, 0x34}, kNoReserve).outcome, DevInfoOutcome::Accepted);
}

TEST(MouseTransactions, WrongMarkerAbandonsAndLeaves) {
    VirtualRig rig;
    // With marker 0xAB both a range write and a device-info read are abandoned after identify.
    rig.mouse->faults().marker = 0xAB;
    const std::array<std::uint8_t, 2> bytes{1, 2};
    EXPECT_EQ(rig.transactions.writeRange(0x100, bytes).outcome, WriteOutcome::Abandoned);
    EXPECT_EQ(rig.transactions.readDevInfo(kExpected, kNoReserve).outcome, DevInfoOutcome::Abandoned);
    // The device took the enter command: it is sent reload and leave, and nothing else.
    EXPECT_EQ(rig.commands(), (std::vector<std::uint8_t>{1, 3, 8, 2, 1, 3, 8, 2}));
    EXPECT_FALSE(rig.mouse->inConfiguration());
}

TEST(MouseTransactions, EveryTransactionEndsWithReloadAndLeaveWhateverFailed) {
    struct Case {
        const char* name;
        std::optional<std::pair<std::uint8_t, int>> armAt;
        bool stall;
        std::uint8_t refuseOnly;  // 0: none
    };
    const Case cases[] = {
        {"mouse stalls in the middle of the write", std::pair<std::uint8_t, int>{0x07, 60}, true, 0},
        {"mouse stalls at the check's enter command", std::pair<std::uint8_t, int>{0x01, 1}, true, 0},
        {"check's identity is refused", std::pair<std::uint8_t, int>{0x01, 1}, false, 0x03},
        {"enter refused at once", std::nullopt, false, 0x01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualRig rig;
        auto& faults = rig.mouse->faults();
        faults.armAt = c.armAt;
        faults.stallWhenArmed = c.stall;
        if (c.refuseOnly != 0) {
            faults.refuseOnly = c.refuseOnly;
            // Only the chosen command is refused, and it is refused 1000 times, so it stays
            // refused through the resends and the write must fail.
            faults.refuseNext = 1000;
        }
        std::array<std::uint8_t, 2048> image = rig.mouse->memory();
        // Flipping one byte gives the write a difference to write.
        image[0x10] ^= 0xFF;
        EXPECT_FALSE(rig.transactions.writeImage(image).succeeded());
        auto sent = rig.commands();  // a command the mouse does not answer is sent again: count it once
        // Resends show up as consecutive repeats; std::unique collapses them, so the last two
        // distinct commands must be reload 8 and leave 2.
        sent.erase(std::unique(sent.begin(), sent.end()), sent.end());
        ASSERT_GE(sent.size(), 2U);
        EXPECT_EQ((std::vector<std::uint8_t>(sent.end() - 2, sent.end())), (std::vector<std::uint8_t>{8, 2}));
    }
}

TEST(MouseTransactions, EnterNotAcknowledgedAbandons) {
    VirtualRig rig;
    rig.mouse->faults().refuseNext = 5;
    rig.mouse->faults().refuseOnly = 0x01;
    const std::array<std::uint8_t, 2> bytes{1, 2};
    EXPECT_EQ(rig.transactions.writeRange(0x100, bytes).outcome, WriteOutcome::Abandoned);
    // With enter refused five times the transaction stops before identify is ever sent.
    EXPECT_EQ(rig.count(Command::Identify), 0);
}

TEST(MouseTransactions, VerificationCatchesLostWrites) {
    struct Case {
        int lostChunks;
        WriteOutcome outcome;
    };
    for (const auto [lost, outcome] :
         {Case{0, WriteOutcome::Verified}, Case{1, WriteOutcome::Verified}, Case{-1, WriteOutcome::VerifyFailed}}) {
        SCOPED_TRACE(lost);
        VirtualRig rig;
        auto image = kqm::config::factoryImage(2);
        rig.mouse->memory().fill(0x00);
        rig.mouse->faults().loseWrites = lost;
        EXPECT_EQ(rig.transactions.writeImage(image).outcome, outcome);
        // The first 256 bytes match exactly when the outcome is Verified.
        const bool firstPartEqual = std::equal(image.begin(), image.begin() + 256, rig.mouse->memory().begin());
        EXPECT_EQ(firstPartEqual, outcome == WriteOutcome::Verified);
        // A rewrite happens only after a difference.
        EXPECT_EQ(rig.count(Command::WriteSetup), lost == 0 ? 1 : 2);
    }
}

TEST(MouseTransactions, RewriteThatFixesTheDifferenceIsNotAFailure) {
    VirtualRig rig;
    std::array<std::uint8_t, 256> expected{};
    std::copy_n(rig.mouse->memory().begin(), 256, expected.begin());
    // The mouse already holds these 256 bytes, so Equal comes without a rewrite.
    EXPECT_EQ(rig.transactions.repeatedWriteEEPROM(expected).outcome, VerifyOutcome::Equal);

    rig.mouse->memory()[0x010] ^= 0xFF;  // the mouse holds something else than was written
    // A difference found by the comparison is repaired by a rewrite and reported as
    // EqualAfterRewrite, not as a failure.
    EXPECT_EQ(rig.transactions.repeatedWriteEEPROM(expected).outcome, VerifyOutcome::EqualAfterRewrite);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rig.mouse->memory().begin()));

    rig.mouse->memory()[0x010] ^= 0xFF;
    rig.mouse->faults().loseWrites = -1;
    // When every write is lost the difference remains, and the outcome is Different.
    EXPECT_EQ(rig.transactions.repeatedWriteEEPROM(expected).outcome, VerifyOutcome::Different);
}

TEST(MouseTransactions, FireAreaRangesGoInOneTransaction) {
    VirtualRig rig;
    std::array<std::uint8_t, 30> table{};
    std::array<std::uint8_t, 256> area{};
    table.fill(0x0B);
    area.fill(0x21);
    // The 30-byte table ends at 0x09D and the 256-byte area at 0x5FF. Both are written after a
    // single enter, with one write setup each, and 0x09E keeps the factory 0xFF.
    EXPECT_EQ(rig.transactions.writeRanges({{0x080, table}, {0x500, area}}).outcome, WriteOutcome::Written);
    EXPECT_EQ(rig.count(Command::Enter), 1);
    EXPECT_EQ(rig.count(Command::WriteSetup), 2);
    EXPECT_EQ(rig.mouse->memory()[0x080], 0x0B);
    EXPECT_EQ(rig.mouse->memory()[0x5FF], 0x21);
    EXPECT_EQ(rig.mouse->memory()[0x09E], 0xFF);  // untouched between the ranges
}
