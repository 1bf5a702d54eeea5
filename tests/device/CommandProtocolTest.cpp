/*
 * Drives CommandProtocol against VirtualRig's simulated mouse and checks the 8-byte frames it
 * sends and what lands in the mouse's memory. Each frame starts with 0x04 and a command byte.
 * Setup frames carry a little-endian address and length, and data then moves in six-byte chunks,
 * so a transfer takes ceil(length / 6) chunk commands. Fault switches on the mouse make it refuse,
 * delay, fail or vanish, to check retry limits, status polling and the values returned when no
 * device answers. The rig's sleeper adds up the waits, so timing is checked without real delays.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "VirtualMouseFixture.h"

using namespace kqm::device;
using kqm::device::testing::VirtualRig;
using Frame = std::array<std::uint8_t, 8>;

TEST(CommandProtocol, SetupFramesCarryLittleEndianAddressAndLength) {
    VirtualRig rig;
    std::vector<std::uint8_t> all(2048), two(2);
    std::vector<std::uint8_t> block(256, 0x11);
    ASSERT_TRUE(rig.protocol.readMemory(0x000, all).complete());
    ASSERT_TRUE(rig.protocol.readMemory(0x036, two).complete());
    ASSERT_TRUE(rig.protocol.writeMemory(0x500, block).complete());
    const auto frames = rig.mouse->sentFrames();
    const auto has = [&](const Frame& f) { return std::find(frames.begin(), frames.end(), f) != frames.end(); };
    // Read setup for 2048 bytes at 0: address bytes 00 00, length 00 08 for 0x0800.
    EXPECT_TRUE(has({0x04, 0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00}));
    EXPECT_TRUE(has({0x04, 0x04, 0x36, 0x00, 0x02, 0x00, 0x00, 0x00}));
    // Write setup for 256 bytes at 0x500: address 00 05, length 00 01.
    EXPECT_TRUE(has({0x04, 0x06, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_TRUE(has({0x04, 0x07, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}));  // the sixth byte in the status place
    EXPECT_EQ(two[0], 0xFF);                                             // factory image 1's stored ids
    EXPECT_EQ(two[1], 0xFF);
    const auto factory = kqm::config::factoryImage(1);
    // A full read returns factory image 1 byte for byte.
    EXPECT_TRUE(std::equal(all.begin(), all.end(), factory.begin()));
}

TEST(CommandProtocol, ChunkCountsFollowTheLength) {
    struct Case {
        std::size_t length;
        long chunks;
    };
    // Each length needs ceil(length / 6) chunks: 1026 / 6 is exactly 171, and 2048 / 6 = 341.3
    // rounds up to 342. A fresh rig for each direction keeps the counts apart.
    for (const auto [length, chunks] :
         {Case{6, 1}, Case{1026, 171}, Case{2, 1}, Case{20, 4}, Case{30, 5}, Case{2048, 342}}) {
        SCOPED_TRACE(length);
        VirtualRig readRig;
        std::vector<std::uint8_t> dest(length);
        ASSERT_TRUE(readRig.protocol.readMemory(0x000, dest).complete());
        EXPECT_EQ(readRig.count(Command::ReadChunk), chunks);

        VirtualRig writeRig;
        std::vector<std::uint8_t> source(length);
        // Bytes 1, 2, 3 and so on, so a shifted or repeated chunk shows in the comparison.
        std::iota(source.begin(), source.end(), std::uint8_t{1});
        ASSERT_TRUE(writeRig.protocol.writeMemory(0x000, source).complete());
        EXPECT_EQ(writeRig.count(Command::WriteChunk), chunks);
        EXPECT_TRUE(std::equal(source.begin(), source.end(), writeRig.mouse->memory().begin()));
        // The byte just past the written range must keep its factory value, so padding in the last
        // chunk never reaches memory.
        if (length < 2048) {
            EXPECT_EQ(writeRig.mouse->memory()[length], kqm::config::factoryImage(1)[length]) << "wrote past the end";
        }
    }
}

TEST(CommandProtocol, ShortChunksCopyOnlyTheRemainder) {
    VirtualRig rig;
    std::array<std::uint8_t, 4> guard{0x55, 0x55, 0x55, 0x55};
    // Only the first two guard bytes are handed over; the third must keep 0x55, so the copy stops
    // at the span's end.
    ASSERT_TRUE(rig.protocol.readMemory(0x002, std::span(guard).first(2)).complete());
    EXPECT_EQ(guard[0], 0x06);  // level count of factory image 1
    EXPECT_EQ(guard[1], 0x38);
    EXPECT_EQ(guard[2], 0x55);

    // A 20-byte write: the last frame carries 2 new bytes and, behind them, the previous chunk's.
    VirtualRig writer;
    std::vector<std::uint8_t> source(20);
    std::iota(source.begin(), source.end(), std::uint8_t{0x40});
    ASSERT_TRUE(writer.protocol.writeMemory(0x100, source).complete());
    const auto frames = writer.mouse->sentFrames();
    // Bytes 0x40 to 0x53 go as 40-45, 46-4B and 4C-51, then 52 and 53 followed by 4E-51 left from
    // the chunk before.
    EXPECT_EQ(frames.back(), (Frame{0x04, 0x07, 0x52, 0x53, 0x4E, 0x4F, 0x50, 0x51}));
    // A single short chunk is padded with 0xFF.
    VirtualRig single;
    const std::array<std::uint8_t, 2> pair{0x12, 0x34};
    ASSERT_TRUE(single.protocol.writeMemory(0x036, pair).complete());
    EXPECT_EQ(single.mouse->sentFrames().back(), (Frame{0x04, 0x07, 0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(CommandProtocol, RefusedAcknowledgementsAreRetriedAtMostFiveTimes) {
    struct Case {
        int refusals;
        bool acknowledged;
        long sends;
    };
    for (const auto [refusals, acknowledged, sends] :
         {Case{0, true, 1}, Case{1, true, 2}, Case{4, true, 5}, Case{5, false, 5}, Case{9, false, 5}}) {
        SCOPED_TRACE(refusals);
        VirtualRig rig;
        rig.mouse->faults().refuseNext = refusals;
        // Only write chunks are refused, so the setup before them is accepted.
        rig.mouse->faults().refuseOnly = 0x07;
        rig.mouse->faults().refusalStatus = 0x5A;  // neither 0 nor 0xCC
        const std::array<std::uint8_t, 6> data{1, 2, 3, 4, 5, 6};
        // Address 0x0100 as low byte 0x00 and high byte 0x01, length 6, which is why memory[0x100]
        // is checked below.
        ASSERT_TRUE(rig.protocol.sendCommand(Command::WriteSetup, 0x00, 0x01, 6, 0));
        EXPECT_EQ(rig.protocol.writeChunk(data), acknowledged);
        EXPECT_EQ(rig.count(Command::WriteChunk), sends);
        // The first data byte lands at 0x100 only when the chunk was acknowledged.
        EXPECT_EQ(rig.mouse->memory()[0x100] == 1, acknowledged);
    }
}

TEST(CommandProtocol, UnfinishedStatusIsPolledAgainWithoutResending) {
    VirtualRig rig;
    rig.mouse->faults().unfinishedGets = 3;
    EXPECT_TRUE(rig.protocol.sendCommand(Command::Enter));
    EXPECT_EQ(rig.count(Command::Enter), 1);
    // 10 ms after the set, 10 ms after each of the three unfinished gets.
    EXPECT_EQ(rig.sleeper.total(), std::chrono::milliseconds(40));
}

TEST(CommandProtocol, FailedGetIsNotTakenForTheMousesAnswer) {
    // A write chunk whose sixth byte is 0xCC: when the get fails, the request left in the buffer must
    // not read as an acknowledgement.
    VirtualRig rig;
    ASSERT_TRUE(rig.protocol.sendCommand(Command::WriteSetup, 0x00, 0x01, 6, 0));
    // Five failed gets sink the first attempt. Twenty-five later ones sink every attempt, so that
    // chunk counts as not written.
    rig.mouse->faults().failGets = 5;
    const std::array<std::uint8_t, 6> data{1, 2, 3, 4, 5, 0xCC};
    EXPECT_TRUE(rig.protocol.writeChunk(data));  // first attempt's gets all fail, second attempt succeeds
    EXPECT_EQ(rig.count(Command::WriteChunk), 2);
    rig.mouse->faults().failGets = 25;
    EXPECT_FALSE(rig.protocol.writeChunk(data));
}

TEST(CommandProtocol, NothingHappensWithoutAHandle) {
    // No handle is opened, so every call must return its failure value.
    VirtualRig rig(/*open=*/false);
    EXPECT_FALSE(rig.protocol.sendCommand(Command::Enter));
    const auto chunk = rig.protocol.readChunk();
    // A chunk read without a handle comes back filled with 0xFF.
    EXPECT_TRUE(std::all_of(chunk.begin(), chunk.end(), [](auto b) { return b == 0xFF; }));
    std::array<std::uint8_t, 12> dest{};
    EXPECT_FALSE(rig.protocol.readMemory(0, dest).complete());
    EXPECT_EQ(rig.protocol.pollButtonState(), 0);
    EXPECT_EQ(rig.protocol.identifyChip().outcome, IdentifyOutcome::NoDevice);
    EXPECT_TRUE(rig.mouse->log().empty());
    // No frame was sent and no time was spent waiting.
    EXPECT_EQ(rig.sleeper.total().count(), 0);
}

TEST(CommandProtocol, ButtonStateAndIdentity) {
    VirtualRig rig;
    rig.mouse->faults().buttonState = 0x0201;
    EXPECT_EQ(rig.protocol.pollButtonState(), 0x0201);
    struct Case {
        std::uint8_t model;
        std::uint8_t chipCode;
    };
    // The rig's model byte sets the chip code reported. An unlisted model still identifies, with
    // code 0x00, and only 0xFD reports memory as accessible.
    for (const auto [model, chipCode] : {Case{0x35, 0x90}, Case{0x75, 0x99}, Case{0xFD, 0x98}, Case{0x42, 0x00}}) {
        rig.mouse->faults().chipModel = model;
        const auto id = rig.protocol.identifyChip();
        EXPECT_TRUE(id.identified());
        EXPECT_EQ(id.chipCode, chipCode);
        EXPECT_EQ(id.memoryAccessible(), model == 0xFD);
    }
    rig.mouse->faults().chipModel = 0xFD;
    rig.mouse->faults().eepromFlag = false;
    // The same model without the EEPROM flag is identified but has no accessible memory.
    EXPECT_FALSE(rig.protocol.identifyChip().memoryAccessible());
}

// The key test tells a released button (0) from a mouse that no longer answers (nothing).
TEST(CommandProtocol, ButtonPollsSayWhenTheMouseDidNotAnswer) {
    VirtualRig rig;
    rig.mouse->faults().buttonState = 0x0201;
    // Queued states answer first, in order. Once the queue is empty, the fixed buttonState
    // answers.
    rig.mouse->queueButtonStates({0x0004, 0xFE00});
    EXPECT_EQ(rig.protocol.pollButtons(), std::optional<std::uint16_t>{0x0004});
    EXPECT_EQ(rig.protocol.pollButtons(), std::optional<std::uint16_t>{0xFE00});
    EXPECT_EQ(rig.mouse->queuedButtonStates(), 0U);
    EXPECT_EQ(rig.protocol.pollButtons(), std::optional<std::uint16_t>{0x0201});
    const auto polls = rig.count(Command::Identify);
    // Every Identify is refused, so the poll gives up after ten attempts with no value.
    rig.mouse->faults().refuseNext = 1000;
    EXPECT_EQ(rig.protocol.pollButtons(), std::nullopt);
    EXPECT_EQ(rig.count(Command::Identify) - polls, 10);  // every attempt of the poll was made
    // pollButtonState reports this failure as 0, the same value a released button gives.
    EXPECT_EQ(rig.protocol.pollButtonState(), 0);
    rig.mouse->faults().refuseNext = 0;
    // An unplugged mouse also gives no value.
    rig.mouse->unplug();
    EXPECT_EQ(rig.protocol.pollButtons(), std::nullopt);
}

TEST(CommandProtocol, UnpluggedMidReadLeavesFfAndDisappears) {
    VirtualRig rig;
    // The mouse vanishes after 40 frames, partway through the 342 chunks of a full read.
    rig.mouse->faults().unplugAfterFrames = 40;
    std::vector<std::uint8_t> image(2048, 0);
    const auto read = rig.protocol.readMemory(0, image);
    EXPECT_FALSE(read.complete());
    EXPECT_TRUE(read.setupAccepted);
    EXPECT_GT(read.chunksDone, 0U);
    EXPECT_EQ(image[0], 0x45);
    // The buffer started as zeros, so the 0xFF at its end was written by the read for chunks never
    // received.
    EXPECT_EQ(image[2047], 0xFF);
    // After the unplug the device is gone from the transport's list and no HID interface remains.
    EXPECT_TRUE(rig.transport.enumerate().empty());
    EXPECT_EQ(rig.link.countHidInterfaces(), 0);
}
