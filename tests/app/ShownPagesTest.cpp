// The pages the window makes on first use, reached the way a user reaches them in the shown window:
// clicks land on whatever control lies at the point, keys go to the control that has the focus, and the
// checks are about what is on the screen (visible controls, the grabbed picture), not what controls hold.

#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTest>

#include "app/TForm1.h"
#include "config/FactoryImages.h"
#include "fire/ui/FirePage.h"
#include "shell/EngineerUnlock.h"
#include "skin/LanguageTables.h"
#include "support/WindowOnVirtualMouse.h"

using namespace kqm;
using app::Page;

/// Runs a step of the user's path and ends the test at its first failure.
#define STEP(call)                              \
    do {                                        \
        call;                                   \
        if (QTest::currentTestFailed()) return; \
    } while (false)

namespace {

constexpr int kGuns = fire::ui::FirePage::kGunCount;

QString gunButton(int gun) { return QStringLiteral("Btn_Fire%1").arg(gun); }

int distinctColours(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

/// The fire areas in the mouse's memory: fire macro table, Y corrections and colours (0x080 .. 0x0ED); the
/// ten records (0x500 .. 0x5FF).
struct FireAreas {
    std::vector<std::uint8_t> sections, records;
    bool operator==(const FireAreas&) const = default;
};

FireAreas fireAreasOf(const config::DeviceImage& memory) {
    const auto bytes = [&memory](std::size_t from, std::size_t count) {
        return std::vector<std::uint8_t>(memory.begin() + static_cast<std::ptrdiff_t>(from),
                                         memory.begin() + static_cast<std::ptrdiff_t>(from + count));
    };
    return {bytes(0x080, 0x6E), bytes(0x500, 0x100)};
}

}  // namespace

class ShownPagesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::WindowOnVirtualMouse> on_;

    [[nodiscard]] app::TForm1& window() const { return *on_->window; }
    [[nodiscard]] QWidget* control(const QString& name) const {
        QWidget* found = window().findChild<QWidget*>(name);
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    [[nodiscard]] bool containerShown(int n) const { return control(QStringLiteral("gbPage%1").arg(n))->isVisible(); }

    /// A click where the control `name` is drawn: it reaches whatever lies there, as the user's would.
    void clickAt(const QString& name) {
        QWidget* target = control(name);
        QVERIFY2(target->isVisible(), qPrintable(name + QStringLiteral(" is not on the screen")));
        const QPoint at = target->mapTo(&window(), target->rect().center());
        QWidget* hit = window().childAt(at);
        QVERIFY2(hit != nullptr, qPrintable(name));
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&window(), at));
    }
    /// A double-click on a point of the background picture `name` that no control covers.
    void doubleClickOnBackground(const QString& name) {
        QWidget* background = control(name);
        QVERIFY(background->isVisible());
        for (int y = 4; y < background->height(); y += 8) {
            for (int x = 4; x < background->width(); x += 8) {
                if (window().childAt(background->mapTo(&window(), QPoint(x, y))) != background) continue;
                QTest::mouseDClick(background, Qt::LeftButton, {}, QPoint(x, y));
                return;
            }
        }
        QFAIL("the background is covered everywhere");
    }
    /// A key typed into the window: it goes to the control that has the focus.
    void type(Qt::Key key) {
        QWidget* focus = window().focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &window(), key);
    }
    /// The page's button in the command row shown now (each page group has its own copy of the row).
    void clickPageButton(const char* stem) {
        for (int copy = 1; copy <= 4; ++copy) {
            const QString name = QStringLiteral("Btn_%1_%2").arg(QLatin1String(stem)).arg(copy);
            if (auto* button = window().findChild<QWidget*>(name); button != nullptr && button->isVisible()) {
                STEP(clickAt(name));
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no page button %1 on the screen").arg(QLatin1String(stem))));
    }
    /// Game page, button 5, "Fire Macro" in the function menu.
    void openFirePageAsUser() {
        STEP(clickPageButton("Second"));
        QCOMPARE(window().currentPage(), Page::Game);
        STEP(clickAt(QStringLiteral("Key5")));
        STEP(clickAt(QStringLiteral("Key_FireMacro")));
        QVERIFY(containerShown(5));
        QVERIFY(!containerShown(1));
    }
    /// Controls under `container` that are not on the screen though nobody hid them: made after their
    /// parent was shown, they wait for a show() of their own.
    static QStringList strandedControls(QWidget* container) {
        QStringList stranded;
        for (QWidget* w : container->findChildren<QWidget*>()) {
            if (w->isWindow() || !w->parentWidget()->isVisible()) continue;
            if (w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) stranded << w->objectName();
        }
        return stranded;
    }

private slots:
    void init() {
        on_ = std::make_unique<testing::WindowOnVirtualMouse>();
        QVERIFY(on_->open(config::factoryImage(2)));  // key mode 2: the game page offers the guns
        QTRY_VERIFY(window().windowComplete());
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }
    void cleanup() { on_.reset(); }

    void firePageShowsItsGunsAndButtons_data() {
        QTest::addColumn<int>("language");
        for (int language = 1; language <= 3; ++language) QTest::addRow("language %d", language) << language;
    }
    void firePageShowsItsGunsAndButtons() {
        QFETCH(int, language);
        window().languageButtonClicked(language);
        STEP(openFirePageAsUser());
        for (int g = 1; g <= kGuns; ++g) {
            QVERIFY2(control(gunButton(g))->isVisible(), qPrintable(gunButton(g)));
            QWidget* picture = control(QStringLiteral("Img_Fire%1").arg(g));
            QVERIFY2(picture->isVisible(), qPrintable(gunButton(g)));
            // The caption lies on its picture, its name whole.
            auto* caption = qobject_cast<QLabel*>(control(gunButton(g)));
            QCOMPARE(caption->geometry(), picture->geometry());
            const int needed = caption->indent() + caption->fontMetrics().horizontalAdvance(caption->text());
            QVERIFY2(needed <= caption->width(), qPrintable(caption->text()));
        }
        for (const char* name : {"Btn_FireConfirm", "Img_FireConfirm", "Btn_FireExit", "Img_FireExit"})
            QVERIFY2(control(QLatin1String(name))->isVisible(), name);
        QVERIFY(!control(QStringLiteral("Btn_FireConfirm"))->property("text").toString().isEmpty());
        // Gun 1 has one record: rows 2 and 3 show nothing, row 1 all of its fields.
        for (int row = 1; row <= fire::ui::FirePage::kRowCount; ++row) {
            for (const char* stem :
                 {"Edt_FireCnt%1", "Edt_FireTime%1", "lbl_FireTimeUnit%1", "Img_FireRKFS%1", "IB_FireColor%1"}) {
                const QString name = QString::fromLatin1(stem).arg(row);
                QCOMPARE(control(name)->isVisible(), row == 1);
            }
        }
        QCOMPARE(strandedControls(control(QStringLiteral("gbPage5"))), QStringList{});

        // On the screen the gun strip is the seven pictures with their names, not the bare background.
        QRect strip;
        for (int g = 1; g <= kGuns; ++g) {
            QWidget* picture = control(QStringLiteral("Img_Fire%1").arg(g));
            strip |= QRect(picture->mapTo(&window(), QPoint(0, 0)), picture->size());
        }
        QVERIFY(!strip.isEmpty());
        const int colours = distinctColours(window().grab(strip).toImage());
        QVERIFY2(colours > 32, qPrintable(QStringLiteral("%1 colours").arg(colours)));
        // Where row 2 would show its pause's unit, the screen shows the bare row.
        auto* unit = qobject_cast<QLabel*>(control(QStringLiteral("lbl_FireTimeUnit2")));
        QVERIFY(!unit->text().isEmpty());
        QCOMPARE(distinctColours(window().grab(QRect(unit->mapTo(&window(), QPoint(0, 0)), unit->size())).toImage()),
                 1);
    }

    void aGunChosenInTheWindowIsWrittenOnConfirm() {
        const auto before = fireAreasOf(on_->mouse->memory());
        STEP(openFirePageAsUser());
        STEP(clickAt(gunButton(7)));
        QCOMPARE(window().firePage().chosenGun(), 7);
        QVERIFY(control(QStringLiteral("Edt_FireCnt3"))->isVisible());  // gun 7 has three records
        STEP(clickAt(QStringLiteral("lbl_FireRKFS2")));                 // record 9 stops on release
        STEP(clickAt(QStringLiteral("Btn_FireConfirm")));
        QCOMPARE(on_->messages, QStringList{});
        QVERIFY(containerShown(1));
        QVERIFY(!containerShown(5));
        QCOMPARE(window().currentPage(), Page::Game);
        const auto after = fireAreasOf(on_->mouse->memory());
        QVERIFY(after != before);
        QCOMPARE(on_->mouse->memory()[0x080 + 3 * 8], std::uint8_t{0x0B});  // record 9's release byte
        QCOMPARE(control(QStringLiteral("Key5"))->property("text").toString(),
                 QString::fromStdString(skin::LanguageTables::builtIn().langText(3, "Str606")));
    }

    void leavingThePageWritesNothing_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Cancel") << false;
    }
    void leavingThePageWritesNothing() {
        QFETCH(bool, byEscape);
        const auto before = on_->mouse->memory();
        STEP(openFirePageAsUser());
        STEP(clickAt(gunButton(6)));
        STEP(clickAt(QStringLiteral("lbl_FireRKFS1")));
        if (byEscape) {
            type(Qt::Key_Escape);
        } else {
            STEP(clickAt(QStringLiteral("Btn_FireExit")));
        }
        QVERIFY(containerShown(1));
        QVERIFY(!containerShown(5));
        QCOMPARE(window().currentPage(), Page::Game);
        QCOMPARE(on_->messages, QStringList{});
        QVERIFY(on_->mouse->memory() == before);
    }

    void tabReachesThePagesControls() {
        STEP(openFirePageAsUser());
        STEP(clickAt(gunButton(7)));
        QStringList wanted{QStringLiteral("Btn_FireConfirm"), QStringLiteral("Btn_FireExit"),
                           QStringLiteral("Edt_FireCnt3")};
        for (int g = 1; g <= kGuns; ++g) wanted << gunButton(g);
        QSet<QString> reached;
        for (int k = 0; k < 300 && reached.size() < wanted.size(); ++k) {
            type(Qt::Key_Tab);
            if (QWidget* focus = window().focusWidget(); focus != nullptr && wanted.contains(focus->objectName()))
                reached.insert(focus->objectName());
        }
        QStringList missing;
        for (const auto& name : wanted) {
            if (!reached.contains(name)) missing << name;
        }
        QCOMPARE(missing, QStringList{});
        // Enter on the focused Cancel leaves the page.
        for (int k = 0; k < 300 && window().focusWidget()->objectName() != QStringLiteral("Btn_FireExit"); ++k)
            type(Qt::Key_Tab);
        type(Qt::Key_Return);
        QVERIFY(containerShown(1));
    }

    void pagesMadeOnFirstUseShowTheirControls_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("container");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("Advanced") << "Adv" << 2 << QStringList{"lbl_DPI1",   "Img_DPI1",    "lbl_DPI1Value",
                                                               "lbl_AIMKey", "Edt_Repeat1", "Edt_DelayTime1"};
        QTest::newRow("Light") << "Breath" << 3
                               << QStringList{"Img_MCULEDMode1", "lbl_MCULEDMode1", "cs_Mode1Color",
                                              "lbl_MCULEDStep_1"};
        QTest::newRow("macro") << "Macro" << 4
                               << QStringList{"LB_PCMacroName", "LB_macro", "Btn_New", "Btn_Start", "Edt_Delay"};
        QTest::newRow("fire") << "fire" << 5
                              << QStringList{"Btn_Fire1", "Btn_Fire7", "Btn_FireConfirm", "Btn_FireExit"};
        QTest::newRow("fire macro editor")
            << "fire editor" << 5 << QStringList{"LB_FireMacroName", "LB_FireMacro", "Btn_FireStart", "Edt_FireDelay"};
        QTest::newRow("engineer") << "Engineer" << 6 << QStringList{"cb_MidPress"};
    }
    void pagesMadeOnFirstUseShowTheirControls() {
        QFETCH(QString, path);
        QFETCH(int, container);
        QFETCH(QStringList, controls);
        if (path == QStringLiteral("fire") || path == QStringLiteral("fire editor")) {
            STEP(openFirePageAsUser());
        } else if (path == QStringLiteral("Engineer")) {
            window().setEngineerAccess(true);
            STEP(clickPageButton("Engineer"));
        } else {
            STEP(clickPageButton(path.toLatin1().constData()));
        }
        if (path == QStringLiteral("fire editor")) {
            // The page's background opens the editor after a few double-clicks and the access code.
            window().firePage().setPasswordPrompt(
                [] { return std::optional<std::string>(std::string(shell::kFirePageAccessCode)); });
            for (int k = 0; k < shell::kDoubleClicksPerPrompt; ++k)
                STEP(doubleClickOnBackground(QStringLiteral("Img_Base_5")));
        }
        QVERIFY(containerShown(container));
        for (const auto& name : controls) QVERIFY2(control(name)->isVisible(), qPrintable(name));
        QCOMPARE(strandedControls(control(QStringLiteral("gbPage%1").arg(container))), QStringList{});
    }
};

QTEST_MAIN(ShownPagesTest)
#include "ShownPagesTest.moc"
