/*
 * Tests how a library macro is bound to a button. slotsInUse collects the macro slots that a list
 * of key codes already uses. findBaseMacroCount and findBaseMacroIndex choose a slot from that set
 * and the four slot names. bindLibraryMacro changes a profile's code list and the MacroArea
 * together. It either binds, or returns a status with both left as they were. The Binding fixture
 * fills two profiles with "010200" codes, puts a "010100" Left Key on button 0 of each, and loads
 * four slots named m1..m4.
 */
#include <gtest/gtest.h>

#include "macros/DefaultMacroLibrary.h"
#include "macros/SlotChoice.h"

namespace kqm::macros {
namespace {

// Both helpers dereference or take the result without checking, so they are only used on valid
// texts.
MacroName named(const char* text) { return *nameFromUtf8(text).name; }

keys::KeyCode kc(const char* text) { return keys::KeyCode::fromText(text).code; }

std::array<MacroName, 4> slotNames(const char* a, const char* b, const char* c, const char* d) {
    return {named(a), named(b), named(c), named(d)};
}

TEST(SlotChoice, SlotsInUseComeFromBaseMacroCodesOfBothModes) {
    std::vector<keys::KeyCode> codes;
    for (const char* text : {"060121", "0E0321", "0600F0", "060521", "0C0101", "0E0321", "010100"})
        codes.push_back(kc(text));
    // Seven codes, one of them repeated, leave only bits 0 and 2 set. The other codes add no slot.
    EXPECT_EQ(slotsInUse(codes), 0b0101);
}

TEST(SlotChoice, EverySetOfUsedSlotsHasItsCountAndSlot) {
    struct Case {
        SlotSet used;
        int count;
        int slot;
    };
    // All sixteen subsets of the four slots are listed. The searched name matches no slot, so only
    // the set decides the count and the slot.
    const Case cases[] = {
        {0b0000, 1, 1}, {0b0001, 2, 2}, {0b0011, 3, 3}, {0b0111, 4, 4}, {0b1111, 5, 5}, {0b1000, 1, 1},
        {0b0100, 1, 4}, {0b1100, 2, 2}, {0b0010, 1, 1}, {0b1010, 2, 1}, {0b0110, 2, 1}, {0b1110, 3, 1},
        {0b1001, 2, 2}, {0b0101, 2, 2}, {0b1101, 3, 2}, {0b1011, 3, 3},
    };
    const auto names = slotNames("m1", "m2", "m3", "m4");
    const auto other = named("other");
    for (const auto& c : cases) {
        EXPECT_EQ(findBaseMacroCount(c.used, other, names), c.count) << int(c.used);
        EXPECT_EQ(findBaseMacroIndex(c.used, other, names), c.slot) << int(c.used);
    }
}

TEST(SlotChoice, ANameHeldByExactlyOneSlotIsReusedOnlyWithoutAGap) {
    const auto names = slotNames("m1", "m2", "m3", "m4");
    EXPECT_EQ(findBaseMacroIndex(0b0011, named("m2"), names), 2);
    EXPECT_EQ(findBaseMacroCount(0b1111, named("m3"), names), 3);
    // When the used slots leave a gap, the gap is filled without looking at names. A name held by
    // two slots is not reused.
    EXPECT_EQ(findBaseMacroIndex(0b0110, named("m2"), names), 1);  // gap: no name comparison
    const auto twice = slotNames("m1", "m2", "m2", "");
    EXPECT_EQ(findBaseMacroIndex(0b0011, named("m2"), twice), 3);
}

class Binding : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& profile : codes) profile.fill(kc("010200"));
        codes[0][0] = kc("010100");
        codes[1][0] = kc("010100");
        const auto library = defaultMacroLibrary();
        for (int k = 1; k <= 4; ++k)
            area.slot(k) = MacroSlot{named(("m" + std::to_string(k)).c_str()), library.entry(k).content};
    }

    // The same default content each time, with only byte 0 set to the given ReleaseMode, so tests
    // can check which content a slot received.
    MacroContent content(ReleaseMode release) {
        MacroContent c = defaultMacroLibrary().entry(0).content;
        c[0] = static_cast<std::uint8_t>(release);
        return c;
    }

    ProfileCodeLists codes;
    MacroArea area;
};

TEST_F(Binding, AMacroNamedLikeAUsedSlotRefreshesThatSlot) {
    codes[0][1] = kc("060121");
    codes[1][4] = kc("060221");
    // Slot 2 is named m2 and is in use, so binding "m2" on button 3 reuses slot 2 and replaces its
    // content.
    const auto result = bindLibraryMacro(area, codes, 0, 3, named("m2"), content(ReleaseMode::Stop));
    EXPECT_EQ(result.status, BindStatus::Bound);
    EXPECT_EQ(result.slot, 2);
    EXPECT_EQ(codes[0][2].text(), "0E0221");
    EXPECT_EQ(area.slot(2).content, content(ReleaseMode::Stop));
}

TEST_F(Binding, WithAGapTheFreeSlotIsFilled) {
    codes[0][1] = kc("060221");
    codes[0][2] = kc("060321");
    const auto result = bindLibraryMacro(area, codes, 0, 4, named("m2"), content(ReleaseMode::Continue));
    EXPECT_EQ(result.slot, 1);
    EXPECT_EQ(codes[0][3].text(), "060121");
    EXPECT_EQ(area.nameList()[0], "m2");
}

TEST_F(Binding, AFullAreaChangesNothing) {
    codes[0][1] = kc("060121");
    codes[0][2] = kc("060221");
    codes[1][1] = kc("0E0321");
    codes[1][2] = kc("060421");
    const auto before = area;
    const auto beforeCodes = codes;
    // With all four slots used by the two profiles, binding is refused and both the area and the
    // codes compare equal to before.
    const auto result = bindLibraryMacro(area, codes, 0, 5, named("new"), content(ReleaseMode::Continue));
    EXPECT_EQ(result.status, BindStatus::NoFreeSlot);
    EXPECT_EQ(area, before);
    EXPECT_EQ(codes, beforeCodes);
}

TEST_F(Binding, TheButtonsOwnSlotCountsAsFree) {
    codes[0][1] = kc("060121");
    codes[0][2] = kc("060221");
    codes[0][3] = kc("060321");
    // Button 4 holds the only code that uses slot 3. Its code is about to be replaced, so slot 3
    // counts as free.
    const auto result = bindLibraryMacro(area, codes, 0, 4, named("new"), content(ReleaseMode::Continue));
    EXPECT_EQ(result.slot, 3);
    EXPECT_EQ(area.nameList()[2], "new");
}

TEST_F(Binding, TheLastLeftKeyOfAModeStays) {
    const auto before = area;
    // Button 1 of profile 1 would replace that profile's only Left Key, so the bind is refused
    // with KeepLeftKey.
    const auto result = bindLibraryMacro(area, codes, 1, 1, named("new"), content(ReleaseMode::Continue));
    EXPECT_EQ(result.status, BindStatus::KeepLeftKey);
    EXPECT_EQ(codes[1][0].text(), "010100");
    EXPECT_EQ(area, before);

    codes[1][8] = kc("010100");  // a second Left Key lets the first one go
    EXPECT_EQ(bindLibraryMacro(area, codes, 1, 1, named("new"), content(ReleaseMode::Continue)).status,
              BindStatus::Bound);
    EXPECT_EQ(codes[1][0].text(), "060121");
}

TEST_F(Binding, ButtonNumbersOutsideTheModeAreRefused) {
    const auto beforeCodes = codes;
    // Profile 2 and button 10 fall outside what the code lists hold; both are refused and the
    // codes do not change.
    EXPECT_EQ(bindLibraryMacro(area, codes, 2, 1, named("x"), content(ReleaseMode::Continue)).status,
              BindStatus::NoFreeSlot);
    EXPECT_EQ(bindLibraryMacro(area, codes, 0, 10, named("x"), content(ReleaseMode::Continue)).status,
              BindStatus::NoFreeSlot);
    EXPECT_EQ(codes, beforeCodes);
}

}  // namespace
}  // namespace kqm::macros
