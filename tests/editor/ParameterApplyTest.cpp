// The Apply the window and the tool share, without either of them: a read's AIM level, the AIM key
// buttons an Apply rewrites, and the image it leaves ready to be written.

#include <gtest/gtest.h>

#include "config/DataBuf.h"
#include "config/FactoryImages.h"
#include "config/ParameterLayout.h"
#include "editor/ParameterApply.h"

using namespace kqm;
using editor::EditorState;

namespace {

keys::KeyCode kc(const char* text) { return keys::KeyCode::fromText(text).code; }

/// Factory image 1 read as the window reads it, with office button 4 at AIM level 3 and game button 2 at 5.
EditorState readWithTwoAimKeys() {
    EditorState state;
    (void)editor::takeImage(state, config::factoryImage(1));
    editor::codeListsFromDataBuf(state);
    EXPECT_TRUE(state.assignCode(1, 4, kc("0A0300")));
    EXPECT_TRUE(state.assignCode(2, 2, kc("0A0500")));
    return state;
}

}  // namespace

// The AIM level of a read is the last AIM key code's, game buttons last; without one it stays.
TEST(ParameterApply, ReadTakesTheLastAimLevel) {
    EditorState state = readWithTwoAimKeys();
    state.aimLevel = 9;
    EXPECT_EQ(editor::readParameters(state).aimLevel, std::optional<std::uint8_t>(5));
    EXPECT_EQ(state.aimLevel, 5);

    EditorState none;
    (void)editor::takeImage(none, config::factoryImage(1));
    none.aimLevel = 9;
    EXPECT_FALSE(editor::readParameters(none).aimLevel);
    EXPECT_EQ(none.aimLevel, 9);
}

// An Apply writes the values, gives every AIM key button the AIM level (in the code lists and the image)
// and leaves sound sections in the image; the areas past the parameters are the copies'.
TEST(ParameterApply, ApplyRewritesTheAimKeysAndFoldsTheImage) {
    EditorState state = readWithTwoAimKeys();
    (void)editor::readParameters(state);
    state.parameters = config::editsOf(config::decode(state.dataBuf));
    state.parameters.currentLevel = 0;
    state.macroAreaCopy[0] = 0x41;
    editor::applyParameters(state);

    EXPECT_EQ(state.officeCodes[3], kc("0A0500"));
    EXPECT_EQ(state.gameCodes[1], kc("0A0500"));
    EXPECT_EQ(state.officeCodes[0], kc("010100"));  // other buttons keep their codes
    const std::size_t office4 = config::layout::keyCodeOffset(1, 4);
    EXPECT_EQ(state.image[office4 + 1], 0x05);
    EXPECT_EQ(state.image[config::layout::kCurrentLevel], 0x00);
    EXPECT_EQ(state.image[config::layout::kCurrentLevel + 1], 0xFF);
    EXPECT_EQ(state.image[config::image::kMacroArea], 0x41);
    config::DataBuf check;
    EXPECT_FALSE(check.loadFromImage(state.image).any()) << "checksums and complements follow the values";
}
