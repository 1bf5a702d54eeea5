#include <gtest/gtest.h>

#include "config/FactoryImages.h"
#include "config/Sections.h"
#include "fire/NumberFields.h"
#include "fire/RapidFire.h"

namespace kqm::fire {
namespace {

std::array<std::uint8_t, 11> factoryFireKey() {
    const auto image = config::factoryImage(1);
    std::array<std::uint8_t, 11> out{};
    std::copy_n(image.begin() + 0x0F0, 11, out.begin());
    return out;
}

TEST(RapidFire, CountAndIntervalLiveInTheirTwoBytes) {
    auto section = factoryFireKey();
    EXPECT_EQ(fireCount(section), 3);
    EXPECT_EQ(fireInterval(section), 3);

    const auto before = section;
    setFireCount(section, 2);
    EXPECT_EQ(section[2], 0x01);
    setFireInterval(section, 300);
    EXPECT_EQ(section[8], 0xFF);
    EXPECT_TRUE(config::checksumValid(config::SectionId::FireKey, section));
    for (std::size_t i : {0U, 1U, 3U, 4U, 5U, 6U, 7U, 9U}) EXPECT_EQ(section[i], before[i]) << i;

    setFireCount(section, 500);
    EXPECT_EQ(fireCount(section), 127);
    setFireCount(section, 1);
    EXPECT_EQ(fireCount(section), 2);

    std::array<std::uint8_t, 5> wrongSize{};
    setFireCount(wrongSize, 5);
    EXPECT_EQ(wrongSize, (std::array<std::uint8_t, 5>{}));
}

TEST(NumberFields, EachFieldCorrectsByItsRule) {
    struct Case {
        const NumberRule* rule;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {&kRepeatRule, "", "2"},
        {&kRepeatRule, "1", "1"},
        {&kRepeatRule, "128", "127"},
        {&kDelayTimeRule, "-3", "0"},
        {&kDelayTimeRule, "256", "255"},
        {&kRapidFireTimeRule, "", "100"},
        {&kRapidFireTimeRule, "999", "255"},
        {&kColourRule, "256", "255"},
        {&kColourRule, "", "0"},
        {&kYCorrectionRule, "-", "-"},
        {&kYCorrectionRule, "-129", "-128"},
        {&kFireCountRule, "12a", "1"},
        {&kFireTimeRule, "99999999999999999999", "2040"},
        {&kPauseDialogRule, "", "0"},
        {&kPauseDialogRule, "2041", "2040"},
        {&kPauseDialogRule, "2040", "2040"},
        {&kMoveValueRule, "128", "127"},
        {&kMoveValueRule, "-129", "-128"},
        {&kMoveValueRule, "-128", "-128"},
        {&kMoveValueRule, "-", "-"},
        {&kRepeatValueRule, "256", "255"},
        {&kRepeatValueRule, "-", "-"},
        {&kRepeatValueRule, "-1", "0"},
        {&kRepeatValueRule, "", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(correctNumber(c.typed, *c.rule).text, c.shown) << c.typed;
    for (const auto* rule : {&kFireXRule, &kMoveValueRule, &kRepeatValueRule})
        EXPECT_FALSE(correctNumber("-", *rule).value.has_value()) << rule->max;
    EXPECT_EQ(correctNumber("-", kFireYRule).value, 0);
    EXPECT_EQ(correctNumber("-", kPauseDialogRule).value, 0);
}

}  // namespace
}  // namespace kqm::fire
