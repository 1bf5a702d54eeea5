/*
 * Checks how MouseLink chooses among enumerated HID interfaces and what it keeps after release. It
 * also checks two helpers: featureReportByteLength over raw descriptors, and samplePopulation's
 * rule for accepting a changed interface count. Each virtual mouse is tagged through byte 0 of its
 * memory, and markThroughLink reads that byte back over a CommandProtocol. A test therefore sees
 * which mouse the opened handle really talks to, rather than trusting the link's own fields. Open
 * handles are counted on the transport after each choice, to show that losing candidates were
 * closed.
 */
#include <gtest/gtest.h>

#include "VirtualMouseFixture.h"
#include "device/PopulationPoll.h"
#include "device/ReportDescriptor.h"

using namespace kqm::device;

namespace {

// The mark is the only thing that tells otherwise identical virtual mice apart, so each test gives
// every mouse a different nonzero value.
std::shared_ptr<VirtualMouse> mouseWithMark(std::uint8_t mark) {
    auto mouse = std::make_shared<VirtualMouse>();
    mouse->memory()[0] = mark;
    return mouse;
}

/// Which mouse answers through the link: the first byte of its memory.
std::uint8_t markThroughLink(MouseLink& link) {
    CountingSleeper sleeper;
    CommandProtocol protocol(link, sleeper);
    std::array<std::uint8_t, 1> first{};
    // An incomplete read returns 0, so 0 means no mouse answered; that is why no test marks a
    // mouse with 0.
    if (!protocol.readMemory(0, first).complete()) return 0;  // no mouse answered
    return first[0];
}

}  // namespace

// Each decoy is one field away from the mouse's ids: version 0x0105 instead of the 0x0104 the link
// reports, report length 9 instead of 8, another product, or vendor plus one.
TEST(MouseLink, OnlyTheExactIdsVersionAndReportLengthAreChosen) {
    struct Case {
        const char* what;
        DeviceIds ids;
    };
    const Case decoys[] = {
        {"version 0x0105", {kMouseIds.vendorId, kMouseIds.productId, 0x0105, 8}},
        {"report length 9", {kMouseIds.vendorId, kMouseIds.productId, 0x0104, 9}},
        {"other product", {kMouseIds.vendorId, 0x08A1, 0x0104, 8}},
        {"other vendor", {static_cast<std::uint16_t>(kMouseIds.vendorId + 1), 0x08A0, 0x0104, 8}},
    };
    for (const auto& decoy : decoys) {
        SCOPED_TRACE(decoy.what);
        VirtualTransport transport;
        transport.addInterface({{"decoy",
                                 decoy.ids.vendorId,
                                 decoy.ids.productId,
                                 decoy.ids.version,
                                 decoy.ids.featureReportLength,
                                 -1,
                                 {}},
                                mouseWithMark(0xDE)});
        MouseLink link(transport);
        EXPECT_FALSE(link.openMouse());
        // Rejection must also leave no handle open, even though the decoy is openable and has a
        // mouse behind it.
        EXPECT_EQ(transport.openHandles(), 0);

        // With the real interface enumerated first, the decoy after it still never wins.
        VirtualTransport both;
        both.addMouse(mouseWithMark(0x01));
        both.addInterface({{"decoy",
                            decoy.ids.vendorId,
                            decoy.ids.productId,
                            decoy.ids.version,
                            decoy.ids.featureReportLength,
                            -1,
                            {}},
                           mouseWithMark(0xDE)});
        MouseLink chosen(both);
        ASSERT_TRUE(chosen.openMouse());
        // Mark 0x01 proves the handle reaches the real mouse, and a single open handle proves the
        // decoy enumerated after it was not left open.
        EXPECT_EQ(markThroughLink(chosen), 0x01);
        EXPECT_EQ(both.openHandles(), 1);
    }
}

TEST(MouseLink, TwoIdenticalMiceTheLastEnumeratedWins) {
    VirtualTransport transport;
    transport.addMouse(mouseWithMark(0x01));
    const auto second = transport.addMouse(mouseWithMark(0x02));
    MouseLink link(transport);
    ASSERT_TRUE(link.openMouse());
    // addMouse returns the path of the interface that matches; of two equal matches the link keeps
    // the later one.
    EXPECT_EQ(link.path(), second);
    EXPECT_EQ(link.featureReportLength(), 8);
    EXPECT_EQ(link.version(), 0x0104);
    EXPECT_EQ(markThroughLink(link), 0x02);
    EXPECT_EQ(transport.openHandles(), 1);  // every other handle was closed

    // The expectations imply each addMouse adds two interfaces, the first with another report
    // length and the second a match, so two mice give four rows; row 1 matches yet is not chosen,
    // and row 3 is.
    const auto rows = link.survey();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].verdict, InterfaceVerdict::Match);
    EXPECT_FALSE(rows[1].chosen);
    EXPECT_TRUE(rows[3].chosen);
    EXPECT_EQ(rows[0].verdict, InterfaceVerdict::OtherReportLength);
}

TEST(MouseLink, CountsOpenableInterfacesAndForgetsOnRelease) {
    VirtualTransport transport;
    auto mouse = std::make_shared<VirtualMouse>();
    transport.addMouse(mouse);
    transport.addInterface({{"locked", 0x046D, 0xC077, 1, 0, -1, {}}, nullptr, /*openable=*/false});
    MouseLink link(transport);
    // Two is the added mouse's interfaces; the locked one cannot be opened and is not counted, and
    // counting leaves no handle open.
    EXPECT_EQ(link.countHidInterfaces(), 2);
    EXPECT_EQ(transport.openHandles(), 0);
    ASSERT_TRUE(link.openMouse());
    link.release();
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.vendorId(), 0);
    EXPECT_EQ(transport.openHandles(), 0);
    std::array<std::uint8_t, 8> frame{4};
    // An 8-byte frame starting with 4 is refused once the link is released, instead of reaching
    // the mouse.
    EXPECT_FALSE(link.setFeature(frame));
    mouse->unplug();
    // After unplug none of the mouse's interfaces is counted, so opening finds nothing.
    EXPECT_EQ(link.countHidInterfaces(), 0);
    EXPECT_FALSE(link.openMouse());
}

// Feature items under one report id add their bits before rounding up to whole bytes, and one id
// byte is added when ids are used. Push and pop gives 1 + 32 = 33 bits, so 5 bytes; id 1 with 2
// bytes gives 3. A truncated trailing item is ignored and a long item is skipped whole.
TEST(ReportDescriptor, FeatureReportByteLength) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> descriptor;
        std::uint16_t length;
    };
    const Case cases[] = {
        // Vendor page, report id 4, seven 8-bit feature fields: the mouse's configuration interface.
        {"report id 4, 7 bytes",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x04, 0x75, 0x08, 0x95, 0x07, 0x09, 0x01, 0xB1, 0x02, 0xC0},
         8},
        {"no report ids, 8 bytes",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x08, 0x09, 0x01, 0xB1, 0x02, 0xC0},
         8},
        {"input reports only", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x03, 0x81, 0x06, 0xC0}, 0},
        // Two feature reports: id 1 with 2 bytes, id 2 with 3 bits (rounded up to a byte); longest wins.
        {"longest of two",
         {0x85, 0x01, 0x75, 0x08, 0x95, 0x02, 0xB1, 0x02, 0x85, 0x02, 0x75, 0x01, 0x95, 0x03, 0xB1, 0x02},
         3},
        // Push saves size 8 / count 4, the inner feature uses 1 x 1; pop restores 8 x 4 for the next one.
        {"push and pop", {0x75, 0x08, 0x95, 0x04, 0xA4, 0x75, 0x01, 0x95, 0x01, 0xB1, 0x02, 0xB4, 0xB1, 0x02}, 5},
        {"truncated item", {0x75, 0x08, 0x95, 0x02, 0xB1, 0x02, 0x96}, 2},
        {"long item skipped", {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x75, 0x08, 0x95, 0x01, 0xB1, 0x02}, 1},
        {"empty", {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(featureReportByteLength(c.descriptor), c.length) << c.what;
    }
}

// Five passes each read the count twice, and a pass agrees when its two reads are equal. With one
// agreeing pass the result is None and 3 is kept. With two agreeing passes the result is Grew, and
// the count is 6, the first read of the last pass, though that pass disagrees. A first tick with
// last 0 counts as growth.
TEST(PopulationPoll, DecidesOnlyOnAgreedChanges) {
    struct Case {
        const char* what;
        std::vector<int> counts;  // ten counts: five passes of two
        int last;
        PopulationChange change;
        int remembered;
    };
    const Case cases[] = {
        {"first tick with devices", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0, PopulationChange::Grew, 3},
        {"unchanged", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 3, PopulationChange::None, 3},
        {"mouse plugged in", {3, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 3, PopulationChange::Grew, 4},
        {"device pulled", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 3, PopulationChange::Shrunk, 2},
        {"still enumerating: one pass agrees", {3, 4, 4, 5, 5, 6, 6, 6, 6, 7}, 3, PopulationChange::None, 3},
        {"two passes agree, last pass counts", {3, 4, 4, 4, 4, 5, 5, 5, 6, 7}, 3, PopulationChange::Grew, 6},
        {"everything gone", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, PopulationChange::Shrunk, 0},
    };
    for (const auto& c : cases) {
        std::size_t next = 0;
        // at() throws past the tenth count, and the check below demands exactly ten reads, so
        // sampling never stops early even when every pass agrees.
        const auto decision = samplePopulation([&] { return c.counts.at(next++); }, c.last);
        EXPECT_EQ(next, 10u) << c.what;
        EXPECT_EQ(decision.change, c.change) << c.what;
        EXPECT_EQ(decision.count, c.remembered) << c.what;
    }
}
