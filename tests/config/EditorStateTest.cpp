/*
 * Tests how an editor state takes a read image: the image is kept as read, copies of the macro,
 * fire and reserved areas are taken from it, and DataBuf falls back to defaults when ParameterA is
 * damaged. The code lists follow DataBuf, and assignCode changes the list and DataBuf together,
 * stored in upper case, or refuses without changing either.
 */
#include <gtest/gtest.h>

#include "config/EditorState.h"
#include "config/FactoryImages.h"

using namespace kqm::config;

TEST(EditorState, TakesTheImageAndItsCopies) {
    EditorState state;
    auto image = factoryImage(2);
    image[0x100] = 0x41;
    image[0x5F0] = 0x42;
    image[0x7FF] = 0x43;
    image[0x02F] ^= 0x01;  // damaged ParameterA: DataBuf gets the defaults, the image stays as read
    EXPECT_TRUE(takeImage(state, image).parameterA);
    EXPECT_EQ(state.image, image);
    EXPECT_EQ(state.macroAreaCopy[0], 0x41);
    EXPECT_EQ(state.fireAreaCopy[0xF0], 0x42);
    EXPECT_EQ(state.reservedCopy[0x1FF], 0x43);
    // Byte 0x002 is the level count; 4 comes from the defaults, not from the image.
    EXPECT_EQ(state.dataBuf.at(0x002), 4);
}

TEST(EditorState, CodeListsFollowDataBufAndAssignmentsGoBoth) {
    EditorState state;
    takeImage(state, factoryImage(1));
    codeListsFromDataBuf(state);
    EXPECT_EQ(state.officeCodes[0], "010100");
    EXPECT_EQ(state.officeCodes[8], "100000");
    EXPECT_EQ(state.gameCodes[8], "0C0607");

    // Profile 2, button 4 is gameCodes[3], zero-based, and DataBuf byte 0x064.
    EXPECT_TRUE(assignCode(state, 2, 4, "070000"));
    EXPECT_EQ(state.gameCodes[3], "070000");
    EXPECT_EQ(state.dataBuf.at(0x064), 0x07);
    EXPECT_TRUE(assignCode(state, 1, 9, "0c0a0b"));  // stored upper case
    EXPECT_EQ(state.officeCodes[8], "0C0A0B");
    EXPECT_EQ(state.dataBuf.at(0x058), 0x0C);
    EXPECT_EQ(state.dataBuf.at(0x05A), 0x0B);

    const auto before = state.dataBuf;
    // A five-digit code, a non-hex digit, profile 3, and buttons 0 and 10 are all refused.
    for (const auto& [profile, button, code] : {std::tuple{1, 1, "01010"}, std::tuple{1, 1, "0101G0"}, std::tuple{3, 1, "010100"},
                                                std::tuple{1, 0, "010100"}, std::tuple{2, 10, "010100"}}) {
        EXPECT_FALSE(assignCode(state, profile, button, code)) << code;
    }
    EXPECT_EQ(state.dataBuf, before);
}
