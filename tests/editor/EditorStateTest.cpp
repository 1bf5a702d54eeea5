/*
 * Tests EditorState, which holds the 2048-byte image, working copies of its areas and dataBuf.
 * takeImage fills all of these from an image and rebuilds dataBuf from defaults when the
 * ParameterA checksum is damaged; foldIntoImage writes them back with a fresh checksum. In
 * between, code lists and assignCode edit dataBuf and the per-mode lists together, the Left Key
 * rule is checked per key mode, and macro slots are read and stored through the macro area copy.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "config/FactoryImages.h"
#include "editor/EditorState.h"

using namespace kqm;
using editor::EditorState;

namespace {
keys::KeyCode kc(const char* text) { return keys::KeyCode::fromText(text).code; }
}  // namespace

TEST(EditorState, TakesTheImageAndItsCopies) {
    EditorState state;
    auto image = config::factoryImage(2);
    image[0x100] = 0x41;
    image[0x518] = 0x44;  // fire macro record 2, byte 0
    image[0x5F0] = 0x42;
    image[0x7FF] = 0x43;
    image[0x02F] ^= 0x01;  // damaged ParameterA: DataBuf gets the defaults, the image stays as read
    EXPECT_TRUE(editor::takeImage(state, image).parameterA);
    EXPECT_EQ(state.image, image);
    EXPECT_EQ(state.macroAreaCopy[0], 0x41);
    // The copies have fixed bases: the macro area at 0x100, the fire area at 0x500 (0x5F0 is its
    // 0xF0) and the reserved area at 0x600 (0x7FF is its 0x1FF).
    EXPECT_EQ(state.fireAreaCopy[0xF0], 0x42);
    EXPECT_EQ(state.fireRecords[1][0], 0x44);
    EXPECT_EQ(state.reservedCopy[0x1FF], 0x43);
    EXPECT_EQ(state.dataBuf.at(0x002), 4);
}

TEST(EditorState, AFactoryImageKeepsTheReservedCopy) {
    EditorState state;
    auto read = config::factoryImage(2);
    read[0x7F0] = 0x77;
    (void)editor::takeImage(state, read);
    (void)editor::takeImage(state, config::factoryImage(1), editor::ReservedCopy::Keep);
    EXPECT_EQ(state.image, config::factoryImage(1));
    EXPECT_EQ(state.reservedCopy[0x1F0], 0x77);
    EXPECT_EQ(state.dataBuf.at(0x034), config::factoryImage(1)[0x034]);
}

TEST(EditorState, CodeListsFollowDataBufAndAssignmentsGoBoth) {
    EditorState state;
    (void)editor::takeImage(state, config::factoryImage(1));
    editor::codeListsFromDataBuf(state);
    EXPECT_EQ(state.officeCodes[0], keys::kLeftKey);
    EXPECT_EQ(state.officeCodes[8].text(), "100000");
    EXPECT_EQ(state.gameCodes[8].text(), "0C0607");

    // In key mode 2, button 4 is gameCodes index 3, since buttons count from 1; the code's first
    // byte lands in dataBuf at 0x064.
    EXPECT_TRUE(state.assignCode(2, 4, kc("070000")));
    EXPECT_EQ(state.gameCodes[3].text(), "070000");
    EXPECT_EQ(state.dataBuf.at(0x064), 0x07);
    // Key mode 1, button 9 writes its three code bytes 0C 0A 0B to 0x058 through 0x05A.
    EXPECT_TRUE(state.assignCode(1, 9, kc("0C0A0B")));
    EXPECT_EQ(state.dataBuf.at(0x058), 0x0C);
    EXPECT_EQ(state.dataBuf.at(0x05A), 0x0B);

    const auto before = state.dataBuf;
    // Key mode 3, key mode 0, button 0 and button 10 are all refused, and dataBuf is left as it
    // was.
    for (const auto& [keyMode, button] : {std::pair{3, 1}, std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 10}}) {
        EXPECT_FALSE(state.assignCode(keyMode, button, keys::kLeftKey)) << keyMode << '/' << button;
    }
    EXPECT_EQ(state.dataBuf, before);
}

// One Left Key must remain per key mode; hidden buttons count like the others.
TEST(EditorState, LeftKeyRule) {
    EditorState state;
    (void)editor::takeImage(state, config::factoryImage(1));
    editor::codeListsFromDataBuf(state);
    // keepsLeftKey tells whether the key mode still has a Left Key once the given code is put on
    // that button.
    EXPECT_FALSE(state.keepsLeftKey(1, 1, kc("010200")));  // button 1 is the only Left Key
    EXPECT_TRUE(state.keepsLeftKey(1, 1, keys::kLeftKey));
    EXPECT_TRUE(state.keepsLeftKey(1, 2, kc("010200")));
    EXPECT_TRUE(state.assignCode(1, 8, keys::kLeftKey));
    EXPECT_TRUE(state.keepsLeftKey(1, 1, kc("010200")));   // button 8 keeps one
    EXPECT_FALSE(state.keepsLeftKey(2, 1, kc("010200")));  // the other key mode has its own
}

TEST(EditorState, FoldsEverythingIntoTheImage) {
    EditorState state;
    (void)editor::takeImage(state, config::factoryImage(1));
    // foldIntoImage writes dataBuf over the start of the image and recomputes the checksum at
    // 0x02F over the 0x2F bytes before it. It then lays the copies back at 0x100, 0x500 and 0x600.
    state.dataBuf.at(0x006) = 0x03;
    state.macroAreaCopy[5] = 0x11;
    state.fireAreaCopy[7] = 0x22;
    state.reservedCopy[9] = 0x33;
    editor::foldIntoImage(state);
    EXPECT_EQ(state.image[0x006], 0x03);
    EXPECT_EQ(state.image[0x02F], config::sectionChecksum(std::span<const std::uint8_t>(state.image).first(0x2F)));
    EXPECT_EQ(state.image[0x105], 0x11);
    EXPECT_EQ(state.image[0x507], 0x22);
    EXPECT_EQ(state.image[0x609], 0x33);
}

TEST(EditorState, ChangesOneMacroThroughItsSlots) {
    EditorState state;
    auto image = config::factoryImage(1);
    // Slots are 256 bytes each from 0x100, with a UTF-16BE name at the start and content from byte
    // 32.
    image[0x100 + 256] = 0x00;  // slot 2's name: "A" in UTF-16BE
    image[0x100 + 256 + 1] = 'A';
    image[0x100 + 2 * 256 + 32] = 1;  // slot 3's content, its checksum now wrong
    (void)editor::takeImage(state, image);
    auto slots = state.macroSlots();
    EXPECT_EQ(slots.nameList()[1], "A");
    EXPECT_EQ(slots.slot(3).content, macros::MacroContent{});  // a damaged content reads as empty

    slots.slot(4).name[0] = 'B';
    state.storeMacroSlots(slots);
    // Slot 4's name begins at 3 x 256 in the macro area copy.
    EXPECT_EQ(state.macroAreaCopy[3 * 256], 'B');
    EXPECT_EQ(state.macroAreaCopy[256 + 1], 'A');
    EXPECT_EQ(state.macroAreaCopy[2 * 256 + 32], 0);  // joined back as read: the damaged content cleared
}
