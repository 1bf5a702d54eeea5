/*
 * Tests the engineer caption table and the unlock counter that guards engineer access. The table
 * holds 144 rows, one per code, each with an English and a simplified Chinese caption.
 * engineerCaption returns an empty string outside 0..143, and the Chinese column is chosen only
 * when both flags passed to captionLanguageFor are true. EngineerUnlock counts double-clicks
 * across both pictures and asks for a code only on every fifth one. It unlocks only when the
 * entered text matches the clicked picture's code, and any double-click while unlocked locks it
 * again without asking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/EngineerCaptionTable.h"
#include "shell/EngineerUnlock.h"

using namespace kqm::shell;

TEST(EngineerCaptionTable, RowsByCodeInBothColumns) {
    // 144 rows cover codes 0 to 143; the loop then requires each row's code to equal its position
    // and both captions to be non-empty.
    ASSERT_EQ(kEngineerCaptions.size(), std::size_t{144});
    for (std::size_t i = 0; i < kEngineerCaptions.size(); ++i) {
        EXPECT_EQ(kEngineerCaptions[i].code, static_cast<int>(i));
        EXPECT_FALSE(kEngineerCaptions[i].english.empty() || kEngineerCaptions[i].chinese.empty()) << "row " << i;
    }
    EXPECT_EQ(engineerCaption(61, CaptionLanguage::English), "Mode1 B::");
    EXPECT_EQ(engineerCaption(143, CaptionLanguage::English), "Notes: ");
    EXPECT_EQ(engineerCaption(142, CaptionLanguage::SimplifiedChinese), "压枪宏10 Y偏移量:");
    EXPECT_EQ(engineerCaption(131, CaptionLanguage::English), "Macro10 B:");
    // 144 is one past the last code and -1 is below the first; both fall outside the table and
    // give an empty caption.
    EXPECT_TRUE(engineerCaption(144, CaptionLanguage::English).empty());
    EXPECT_TRUE(engineerCaption(-1, CaptionLanguage::English).empty());
}

TEST(EngineerCaptionTable, ChineseColumnOnlyForChinaChinese) {
    EXPECT_EQ(captionLanguageFor(true, true), CaptionLanguage::SimplifiedChinese);
    EXPECT_EQ(captionLanguageFor(true, false), CaptionLanguage::English);  // e.g. Chinese (Taiwan)
    EXPECT_EQ(captionLanguageFor(false, true), CaptionLanguage::English);
    EXPECT_EQ(captionLanguageFor(false, false), CaptionLanguage::English);
}

TEST(EngineerUnlock, EveryFifthDoubleClickAsksAndEitherPictureLocks) {
    EngineerUnlock unlock;
    std::vector<std::string> answers{"wrong", std::string(kEngineerAccessCode)};
    int asked = 0;
    // The prompt hands back the answers in order and counts its calls, so asked shows how many
    // double-clicks actually prompted.
    const EngineerUnlock::PasswordPrompt prompt = [&]() -> std::optional<std::string> {
        return answers[std::size_t(asked++)];
    };
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(unlock.doubleClicked(kEngineerAccessCode, prompt));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(unlock.doubleClicked(kEngineerAccessCode, prompt));  // 5th: the wrong code
    EXPECT_EQ(asked, 1);
    // Double-clicks 6 to 9 land on the fire page picture yet advance the same counter, so the
    // 10th, on the engineer picture, is the next to prompt.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(unlock.doubleClicked(kFirePageAccessCode, prompt));  // the counter is shared
    EXPECT_TRUE(unlock.doubleClicked(kEngineerAccessCode, prompt));       // 10th: the right code
    EXPECT_EQ(unlock.doubleClicks(), 10U);
    EXPECT_FALSE(unlock.doubleClicked(kFirePageAccessCode, prompt));  // any double-click locks again
    EXPECT_EQ(asked, 2);
}

TEST(EngineerUnlock, CodesAreExactAndCancelCounts) {
    // Each pair enters a text other than the clicked picture's own code, including a lower-case
    // text, and none of them unlocks.
    for (const auto& [picture, entered] : {std::pair{kEngineerAccessCode, std::string(kFirePageAccessCode)},
                                           std::pair{kEngineerAccessCode, std::string("torvaleqxmrb")},
                                           std::pair{kFirePageAccessCode, std::string(kEngineerAccessCode)}}) {
        EngineerUnlock unlock;
        for (int i = 0; i < 5; ++i)
            (void)unlock.doubleClicked(picture, [&text = entered] { return std::optional<std::string>(text); });
        EXPECT_FALSE(unlock.unlocked()) << entered;
    }
    // Cancelled prompts still count, so after five cancels the next five double-clicks reach the
    // tenth and prompt again.
    EngineerUnlock cancelled;
    for (int i = 0; i < 5; ++i)
        (void)cancelled.doubleClicked(kFirePageAccessCode, [] { return std::optional<std::string>(); });
    EXPECT_FALSE(cancelled.unlocked());
    for (int i = 0; i < 5; ++i)
        (void)cancelled.doubleClicked(kFirePageAccessCode, [] { return std::optional<std::string>("TorvaleQX"); });
    EXPECT_TRUE(cancelled.unlocked());
}
