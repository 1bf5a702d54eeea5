#pragma once
// The engineer page's fixed captions in English and simplified Chinese. They do not follow the
// window's language buttons: the column is chosen once, from the user's locale, when the page is built.
// Plain data, no toolkit.

#include <array>
#include <optional>
#include <string_view>

namespace kqm::shell {

enum class CaptionLanguage { English, SimplifiedChinese };

struct EngineerCaption {
    int code;
    std::string_view english;
    std::string_view chinese;
};

inline constexpr std::size_t kEngineerCaptionCount = 144;

/// The 144 rows, by code 0..143.
extern const std::array<EngineerCaption, kEngineerCaptionCount> kEngineerCaptions;

/// The text of a row in a column; empty for a code that is not in the table.
[[nodiscard]] std::string_view engineerCaption(int code, CaptionLanguage language);

/// Chinese (PRC) users read the Chinese column, everybody else the English one.
[[nodiscard]] constexpr CaptionLanguage captionLanguageFor(bool chineseLanguage, bool chinaTerritory) {
    return chineseLanguage && chinaTerritory ? CaptionLanguage::SimplifiedChinese : CaptionLanguage::English;
}

/// A control that shows one row as its caption.
struct CaptionBinding {
    std::string_view control;
    int code;
};

/// A family of controls numbered 1..count whose captions are consecutive rows ("lbl_CPI%1" from row 84).
/// `pattern` holds "%1" where the member's number goes; with three rows per member the controls end in
/// "R", "G" and "B" ("lbl_KeyMode1R", "lbl_KeyMode1G", ...).
struct CaptionFamily {
    std::string_view pattern;
    int firstCode;
    int count;
    int rowsPerMember;
};

/// A drop-down list whose items are consecutive rows.
struct CaptionItems {
    std::string_view control;
    int firstCode;
    int count;
};

/// Single controls and their rows.
extern const std::array<CaptionBinding, 75> kEngineerCaptionBindings;
/// Numbered families: "Mode n" boxes, key mode colour labels, CPI labels, fire macro labels.
extern const std::array<CaptionFamily, 7> kEngineerCaptionFamilies;
/// The lists filled from the table, in row order; the seven palette lists share rows 37..43.
extern const std::array<CaptionItems, 10> kEngineerCaptionItems;

}  // namespace kqm::shell
