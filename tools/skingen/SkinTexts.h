#pragma once
// The words drawn into the page pictures, in the three languages: the language tables' texts
// (resources/lang/texts.tsv) and a few page words of the skin's own that no table holds.

#include <QFont>
#include <QString>
#include <map>
#include <optional>
#include <string>

namespace skingen {

class SkinTexts {
public:
    /// Reads texts.tsv (key, simplified Chinese, traditional Chinese, English; tab separated). Nothing
    /// when the file cannot be read.
    [[nodiscard]] static std::optional<SkinTexts> load(const QString& tsvPath);

    /// The text of a table key ("Str414", "Title") or of a page word ("w.LedStatus") in language 1..3.
    /// An unknown key is a fault of the generator and yields "?key?" so that it shows in the pictures.
    [[nodiscard]] QString text(int language, const std::string& key) const;

private:
    std::map<std::string, QString> table_[3];
};

/// The font of language 1..3 at the given pixel size.
[[nodiscard]] QFont languageFont(int language, int pixelSize, int weight = QFont::Normal);

}  // namespace skingen
