// The desktop rows of the Advanced page in the whole window, over a store in memory: what the window's
// Apply and a read of the mouse do with them, and a missing setting's reason read whole over nothing else
// of the page, in every language.

#include <QLabel>
#include <QTest>
#include <memory>

#include "desktop/FakeDesktop.h"
#include "desktop/ui/DesktopRows.h"
#include "skin/ui/StepBar.h"
#include "support/StepBarText.h"
#include "support/WindowOnVirtualMouse.h"

using namespace kqm;
using desktop::Reason;
using desktop::Setting;

class DesktopRowsWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::WindowOnVirtualMouse> fixture_;
    desktop::test::FakeDesktop* store_ = nullptr;

    /// The window on factory image 1, its desktop rows over a store prepared by `prepare`.
    void start(const std::function<void(desktop::test::FakeDesktop&)>& prepare) {
        fixture_ = std::make_unique<testing::WindowOnVirtualMouse>();
        QVERIFY(fixture_->open(config::factoryImage(1)));
        auto store = std::make_unique<desktop::test::FakeDesktop>();
        store->speed = 10;
        store->acceleration = desktop::Acceleration{0, 0, 0};
        store->doubleClick = 500;
        store->wheelLines = 3;
        prepare(*store);
        store_ = store.get();
        rows().useBackend(std::move(store));
        fixture_->window->switchPage(shell::ui::PageId::Advanced);
    }
    [[nodiscard]] desktop::ui::DesktopRows& rows() const { return fixture_->window->desktopRows(); }
    [[nodiscard]] QWidget* child(const QString& name) const {
        auto* found = fixture_->window->findChild<QWidget*>(name);
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    void clickStep(int row, int step) {
        QTest::mouseClick(rows().row(row).step(step), Qt::LeftButton, {}, QPoint(3, 3));
    }

private slots:
    void cleanup() {
        store_ = nullptr;
        fixture_.reset();
    }

    void applyWritesTheRowsAndAReadShowsTheStoreAgain() {
        start([](desktop::test::FakeDesktop&) {});
        clickStep(1, 7);  // 500 ms lies in step 7: the click makes it the step's 480 ms
        QCOMPARE(store_->doubleClick, std::optional<int>(480));
        store_->doubleClick = 900;  // changed behind the window's back
        store_->speed = 14;
        QTest::mouseClick(child(QStringLiteral("Btn_Apply_2")), Qt::LeftButton);
        QVERIFY(fixture_->messages.isEmpty());
        QCOMPARE(store_->doubleClick, std::optional<int>(480));  // the user's step 7 went with Apply
        QCOMPARE(store_->speed, std::optional<int>(14));         // the speed row was never touched
        store_->wheelLines = 8;
        fixture_->window->Btn_Read_0Click();
        QCOMPARE(testing::litSteps(rows().row(2)), QStringLiteral(".......#..."));
    }

    // Whatever a desktop lacks, its reason is read whole where the row would be, in every language, over
    // nothing else of the page (the X11 notice used to end in "no pointer s").
    void reasonsAreShownWhole() {
        start([](desktop::test::FakeDesktop&) {});
        for (const Reason reason : {Reason::NoDesktop, Reason::NotBuiltIn, Reason::SchemaMissing, Reason::KeyMissing,
                                    Reason::NoWheelLines, Reason::NoPointerSpeed, Reason::NoDoubleClickTime,
                                    Reason::PerDevicePointer, Reason::NoDisplay, Reason::Locked}) {
            auto store = std::make_unique<desktop::test::FakeDesktop>();
            for (const Setting setting : {Setting::Speed, Setting::DoubleClick, Setting::WheelLines})
                store->missing[setting] = reason;
            rows().useBackend(std::move(store));
            for (int language = 1; language <= 3; ++language) {
                fixture_->window->languageButtonClicked(language);
                QWidget* page = child(QStringLiteral("gbPage2"));
                for (const char* stem : {"Spd", "DbSpd", "ScrSpd"}) {
                    auto* shown = qobject_cast<QLabel*>(child(QStringLiteral("lbl_%1Reason").arg(QLatin1String(stem))));
                    const QString where =
                        QStringLiteral("language %1, %2: %3").arg(language).arg(QLatin1String(stem), shown->text());
                    QVERIFY2(shown->isVisible() && !shown->text().isEmpty(), qPrintable(where));
                    const QRect room = shown->contentsRect();
                    const QRect needed = shown->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                                           Qt::TextWordWrap, shown->text());
                    QVERIFY2(shown->wordWrap() ? needed.height() <= room.height()
                                               : shown->fontMetrics().horizontalAdvance(shown->text()) <= room.width(),
                             qPrintable(where));
                    for (QWidget* other : page->findChildren<QWidget*>()) {
                        const QString name = other->objectName();
                        if (other == shown || !other->isVisible() || name.startsWith(QLatin1String("Img_Base_")) ||
                            name.startsWith(QLatin1String("Img_P")) || name.startsWith(QLatin1String("Disable_All_")))
                            continue;
                        const QRect at(other->mapTo(page, QPoint(0, 0)), other->size());
                        QVERIFY2(!at.intersects(shown->geometry()),
                                 qPrintable(where + QStringLiteral(" lies over ") + name));
                    }
                }
            }
        }
    }
};

QTEST_MAIN(DesktopRowsWindowTest)
#include "DesktopRowsWindowTest.moc"
