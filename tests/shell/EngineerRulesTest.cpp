#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/EngineerCaptionTable.h"
#include "shell/EngineerNumberRules.h"
#include "shell/EngineerUnlock.h"

using namespace kqm::shell;

TEST(EngineerCaptionTable, RowsByCodeInBothColumns) {
    ASSERT_EQ(kEngineerCaptions.size(), std::size_t{144});
    for (std::size_t i = 0; i < kEngineerCaptions.size(); ++i) {
        EXPECT_EQ(kEngineerCaptions[i].code, static_cast<int>(i));
        EXPECT_FALSE(kEngineerCaptions[i].english.empty() || kEngineerCaptions[i].chinese.empty()) << "row " << i;
    }
    EXPECT_EQ(engineerCaption(61, CaptionLanguage::English), "Mode1 B::");
    EXPECT_EQ(engineerCaption(143, CaptionLanguage::English), "Notes: ");
    EXPECT_EQ(engineerCaption(142, CaptionLanguage::SimplifiedChinese), "压枪宏10 Y偏移量:");
    EXPECT_EQ(engineerCaption(131, CaptionLanguage::English), "Macro10 B:");
    EXPECT_TRUE(engineerCaption(144, CaptionLanguage::English).empty());
    EXPECT_TRUE(engineerCaption(-1, CaptionLanguage::English).empty());
}

TEST(EngineerCaptionTable, ChineseColumnOnlyForChinaChinese) {
    EXPECT_EQ(captionLanguageFor(true, true), CaptionLanguage::SimplifiedChinese);
    EXPECT_EQ(captionLanguageFor(true, false), CaptionLanguage::English);  // e.g. Chinese (Taiwan)
    EXPECT_EQ(captionLanguageFor(false, true), CaptionLanguage::English);
    EXPECT_EQ(captionLanguageFor(false, false), CaptionLanguage::English);
}

struct NumberCase {
    const NumberRule* rule;
    const char* typed;
    const char* shown;  // nullptr: the text stays as typed
};

TEST(EngineerNumberRules, CorrectTheTextOnEveryChange) {
    using namespace number_rules;
    const std::vector<NumberCase> cases{
        {&kByte, "", "0"},
        {&kByte, "300", "255"},
        {&kByte, "255", nullptr},
        {&kByte, "-3", "0"},
        {&kIdByte, "", "255"},
        {&kFireTime, "", "100"},
        {&kFireTime, "256", "255"},
        {&kLedStep, "9", "7"},
        {&kLedCount, "3", "4"},
        {&kLedCount, "0", "4"},
        {&kLedCount, "1", nullptr},
        {&kLedCount, "14", "13"},
        {&kLedCount, "10", nullptr},
        {&kYOffset, "-", nullptr},
        {&kYOffset, "-200", "-128"},
        {&kYOffset, "128", "127"},
        {&kYOffset, "", "0"},
        {&kYOffset, "-5", nullptr},
        {&kYOffset, "99999999999", "127"},
    };
    for (const auto& c : cases) {
        const auto corrected = correctedNumberText(*c.rule, c.typed);
        if (c.shown == nullptr) {
            EXPECT_FALSE(corrected.has_value()) << '"' << c.typed << "\" became " << corrected.value_or("");
        } else {
            EXPECT_EQ(corrected, std::string(c.shown)) << '"' << c.typed << '"';
        }
    }
    EXPECT_EQ(ledCountTextOnExit("1"), std::string("4"));
    EXPECT_FALSE(ledCountTextOnExit("12").has_value());
    EXPECT_EQ(numberValue(""), 0);
    EXPECT_EQ(numberValue("-7"), -7);
    EXPECT_FALSE(numberValue("-").has_value());
    EXPECT_FALSE(numberValue("+4").has_value());
}

TEST(EngineerUnlock, EveryFifthDoubleClickAsksAndEitherPictureLocks) {
    EngineerUnlock unlock;
    std::vector<std::string> answers{"wrong", std::string(kEngineerAccessCode)};
    int asked = 0;
    const EngineerUnlock::PasswordPrompt prompt = [&]() -> std::optional<std::string> {
        return answers[std::size_t(asked++)];
    };
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(unlock.doubleClicked(kEngineerAccessCode, prompt));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(unlock.doubleClicked(kEngineerAccessCode, prompt));  // 5th: the wrong code
    EXPECT_EQ(asked, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(unlock.doubleClicked(kFirePageAccessCode, prompt));  // the counter is shared
    EXPECT_TRUE(unlock.doubleClicked(kEngineerAccessCode, prompt));       // 10th: the right code
    EXPECT_EQ(unlock.doubleClicks(), 10U);
    EXPECT_FALSE(unlock.doubleClicked(kFirePageAccessCode, prompt));  // any double-click locks again
    EXPECT_EQ(asked, 2);
}

TEST(EngineerUnlock, CodesAreExactAndCancelCounts) {
    for (const auto& [picture, entered] : {std::pair{kEngineerAccessCode, std::string(kFirePageAccessCode)},
                                           std::pair{kEngineerAccessCode, std::string("torvaleqxmrb")},
                                           std::pair{kFirePageAccessCode, std::string(kEngineerAccessCode)}}) {
        EngineerUnlock unlock;
        for (int i = 0; i < 5; ++i)
            (void)unlock.doubleClicked(picture, [&text = entered] { return std::optional<std::string>(text); });
        EXPECT_FALSE(unlock.unlocked()) << entered;
    }
    EngineerUnlock cancelled;
    for (int i = 0; i < 5; ++i)
        (void)cancelled.doubleClicked(kFirePageAccessCode, [] { return std::optional<std::string>(); });
    EXPECT_FALSE(cancelled.unlocked());
    for (int i = 0; i < 5; ++i)
        (void)cancelled.doubleClicked(kFirePageAccessCode, [] { return std::optional<std::string>("TorvaleQX"); });
    EXPECT_TRUE(cancelled.unlocked());
}
