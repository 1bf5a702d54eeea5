// Pictures of the fire page's band with the fire macro editor unlocked, in the three languages: a
// recorded record with its pop-up menu, and the insert panel on each kind of field. Saved as PNG files
// into the folder given as the first argument (default /tmp); for looking at the result, not a test.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>

#include "fire/ui/FireMacroEditor.h"
#include "macros/ui/InputSource.h"
#include "skin/LayoutReader.h"
#include "support/FakeShell.h"

using namespace kqm;

namespace {

/// Plays three left clicks into the editor.
class PlayedSource final : public macros::ui::InputSource {
public:
    using InputSource::InputSource;
    bool start() override { return true; }
    void stop() override {}
    bool desktopWide() const override { return true; }
    void play() {
        bool down = true;
        for (quint64 ms : {1000U, 1064U, 1400U, 1472U, 1800U, 1856U}) {
            emit buttonChanged(0x01, down, ms);
            down = !down;
        }
    }
};

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void shoot(const QString& folder, int language) {
    testing::FakeShell shell(language);
    // The page's pictures, as the main window puts them under the page's controls.
    QWidget* page = shell.page(5);
    auto* base = new QLabel(page);
    shell.pictures().show(base, QStringLiteral("L%1_BackGround").arg(language));
    auto* picture = new QLabel(page);
    shell.pictures().show(picture, QStringLiteral("L%1_Back5").arg(language));
    skin::LayoutReader reader(shell.layoutDocument(), shell.layoutSection());
    const auto at = reader.position("P5");
    picture->move(at.x, at.y);

    fire::ui::FireMacroEditor editor(shell, page, shell.state().fireRecords);
    PlayedSource* played = nullptr;
    editor.setSourceFactory([&played](QObject* parent) {
        auto source = std::make_unique<PlayedSource>(parent);
        played = source.get();
        return source;
    });
    editor.setUnlocked(true);
    page->raise();
    shell.show();
    const QString stem = folder + QStringLiteral("/fireeditor-lang%1-").arg(language);

    editor.LB_FireMacroNameClick(0);
    settle();
    shell.grab().save(stem + QStringLiteral("record1.png"));

    editor.LB_FireMacroNameClick(2);
    editor.Btn_FireStartClick();
    if (played != nullptr) played->play();
    editor.Btn_FireStartClick();
    auto* events = shell.findChild<QListWidget*>(QStringLiteral("LB_FireMacro"));
    events->setCurrentRow(1);
    auto* menu = shell.findChild<QWidget*>(QStringLiteral("Pnl_DevFireContent"));
    QMetaObject::invokeMethod(events, "menuRequested", Q_ARG(QPoint, events->mapToGlobal(QPoint(120, 30))));
    settle();
    shell.grab().save(stem + QStringLiteral("recorded-menu.png"));
    menu->hide();

    editor.Btn_FireInsertClick();
    auto* kinds = shell.findChild<QComboBox*>(QStringLiteral("CB_InsertFire"));
    for (int choice : {0, 2, 4}) {
        kinds->setCurrentIndex(choice);
        settle();
        shell.grab().save(stem + QStringLiteral("insert%1.png").arg(choice));
    }
    editor.Btn_FireCancelClick();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    QDir().mkpath(folder);
    for (int language = 1; language <= 3; ++language) shoot(folder, language);
    return 0;
}
