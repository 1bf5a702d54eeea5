/*
 * Reads the tab-separated text table into three per-language maps, one per text column, then
 * writes the fixed page words over them. text looks a key up in the map of one language and marks
 * misses visibly. languageFont picks a font family by language number and sets pixel size, weight
 * and full hinting.
 */
#include "SkinTexts.h"

#include <QFile>
#include <QStringList>

namespace skingen {

namespace {
// One page word, with its texts for table_ indices 0, 1 and 2 in that order.
struct PageWord {
    const char* key;
    const char* chs;
    const char* cht;
    const char* eng;
};

// Words of the page pictures that the language tables do not carry.
constexpr PageWord kPageWords[] = {
    {"w.ModeSwitch", "模式切换方式", "模式切換方式", "Mode Switch"},
    {"w.CpiLevels", "DPI档位", "DPI檔位", "CPI Levels"},
    {"w.Current", "当前", "目前", "Current"},
    {"w.Level", "档位", "檔位", "Level"},
    {"w.Value", "数值", "數值", "Value"},
    {"w.Colour", "颜色", "顏色", "Colour"},
    {"w.Desktop", "系统鼠标设置", "系統滑鼠設定", "Desktop Mouse"},
    {"w.PointerSpeed", "指针速度", "指標速度", "Pointer Speed"},
    {"w.DoubleClick", "双击速度", "按兩下速度", "Double-Click Speed"},
    {"w.ScrollLines", "滚轮滚动行数", "滾輪捲動行數", "Wheel Scroll Lines"},
    {"w.Precision", "提高指针精确度", "提高指標準確度", "Enhance Precision"},
    {"w.OneScreen", "一次滚动一个屏幕", "一次捲動一個畫面", "One Screen at a Time"},
    {"w.Slow", "慢", "慢", "Slow"},
    {"w.Fast", "快", "快", "Fast"},
    {"w.LedStatus", "灯光状态", "燈光狀態", "LED Status"},
    {"w.On", "开启", "開啟", "On"},
    {"w.Off", "关闭", "關閉", "Off"},
    {"w.LedSwitchMCpi", "灯光开关 (中键+CPI)", "燈光開關 (中鍵+CPI)", "LED Switch (M+CPI)"},
    {"w.LedModeLCpi", "灯效切换 (左键+CPI)", "燈效切換 (左鍵+CPI)", "LED Mode (L+CPI)"},
    {"w.KeyModeMemory", "按键模式记忆", "按鍵模式記憶", "Key Mode Memory"},
    {"w.Save", "保存", "儲存", "Save"},
    {"w.NoSave", "不保存", "不儲存", "No Save"},
    {"w.LightMode", "灯效模式", "燈效模式", "Lighting Mode"},
    {"w.Mode", "模式", "模式", "Mode "},
    {"w.LedSpeed", "灯效速度", "燈效速度", "LED Speed"},
    {"w.LedCount", "LED数量", "LED數量", "LED Count"},
    {"w.KeyModeColour", "模式指示颜色", "模式指示顏色", "Key Mode Colour"},
    {"w.MacroContent", "宏内容", "巨集內容", "Macro Content"},
    {"w.ReleaseMode", "松开按键时", "放開按鍵時", "On Key Release"},
    {"w.YOffset", "Y轴补偿", "Y軸補償", "Y Offset"},
    {"w.Times8ms", "×8毫秒", "×8毫秒", "×8 ms"},
};

}  // namespace

std::optional<SkinTexts> SkinTexts::load(const QString& tsvPath) {
    QFile file(tsvPath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    SkinTexts texts;
    const QString all = QString::fromUtf8(file.readAll());
    // Splitting on '\n' and chopping a trailing '\r' reads LF and CRLF files alike.
    for (const QString& rawLine : all.split(QLatin1Char('\n'))) {
        QString line = rawLine;
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Lines with fewer than four fields are skipped, fields after the fourth are ignored, and
        // a repeated key keeps the last line's texts.
        if (fields.size() < 4) continue;
        const std::string key = fields[0].toStdString();
        for (int i = 0; i < 3; ++i) texts.table_[i][key] = fields[i + 1];
    }
    // Page words are written after the file, so they replace any file entry with the same key.
    for (const PageWord& word : kPageWords) {
        texts.table_[0][word.key] = QString::fromUtf8(word.chs);
        texts.table_[1][word.key] = QString::fromUtf8(word.cht);
        texts.table_[2][word.key] = QString::fromUtf8(word.eng);
    }
    return texts;
}

QString SkinTexts::text(int language, const std::string& key) const {
    // A language outside 1..3 falls back to the third column, so language 0 or 4 reads the English
    // text.
    const int index = (language >= 1 && language <= 3) ? language - 1 : 2;
    const auto found = table_[index].find(key);
    // A missing key yields e.g. "?Str999?" instead of an empty caption.
    if (found == table_[index].end()) return QStringLiteral("?%1?").arg(QString::fromStdString(key));
    return found->second;
}

QFont languageFont(int language, int pixelSize, int weight) {
    // Language 1 gets the simplified Chinese family, 2 the traditional one, and any other number
    // DejaVu Sans.
    QFont font(language == 1   ? QStringLiteral("Noto Sans CJK SC")
               : language == 2 ? QStringLiteral("Noto Sans CJK TC")
                               : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace skingen
