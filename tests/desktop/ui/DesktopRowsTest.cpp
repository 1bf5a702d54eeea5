// The desktop rows of the Advanced page on a stand-in window, over a store in memory: what the rows show
// of the desktop's values, what a click writes, and what is said when the desktop has no such setting or
// refuses a write.

#include <QLabel>
#include <QTest>
#include <memory>

#include "desktop/FakeDesktop.h"
#include "desktop/ui/DesktopRows.h"
#include "skin/LanguageTables.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"
#include "skin/ui/StepBar.h"
#include "support/FakeShell.h"
#include "support/StepBarText.h"

using namespace kqm;
using desktop::Reason;
using desktop::Setting;

namespace {

// Text for `key` from the built-in tables in language 3, the same number the FakeShell is built
// with.
QString english(const char* key) { return QString::fromStdString(skin::LanguageTables::builtIn().langText(3, key)); }

}  // namespace

class DesktopRowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::FakeShell> shell_;
    // Raw views for the tests. The store belongs to the rows once start() hands it over, and
    // cleanup clears both pointers before the shell is reset.
    desktop::ui::DesktopRows* rows_ = nullptr;
    desktop::test::FakeDesktop* store_ = nullptr;

    /// The desktop rows on the Advanced page's container, over a store prepared by `prepare`.
    void start(const std::function<void(desktop::test::FakeDesktop&)>& prepare) {
        shell_ = std::make_unique<testing::FakeShell>(3);
        auto store = std::make_unique<desktop::test::FakeDesktop>();
        // The values every test starts from, with acceleration off as {0, 0, 0}. `prepare` may
        // change them before the rows take the store.
        store->speed = 10;
        store->acceleration = desktop::Acceleration{0, 0, 0};
        store->doubleClick = 500;
        store->wheelLines = 3;
        prepare(*store);
        // Taken before the move, since `store` is empty afterwards.
        store_ = store.get();
        rows_ = new desktop::ui::DesktopRows(*shell_, shell_->page(2), std::move(store));
        // Only page 2, the container the rows were built on, stays visible, so its controls can be
        // clicked and their visibility checked.
        for (int n = 1; n <= 6; ++n) shell_->page(n)->setVisible(n == 2);
        shell_->setPage(shell::ui::PageId::Advanced);
        shell_->show();
    }
    [[nodiscard]] desktop::ui::DesktopRows& rows() const { return *rows_; }
    [[nodiscard]] QWidget* child(const QString& name) const {
        auto* found = shell_->findChild<QWidget*>(name);
        // A control missing by name ends the whole run at once rather than failing on a null
        // pointer later.
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    void clickStep(int row, int step) {
        // Clicks a few pixels inside the step's own widget.
        QTest::mouseClick(rows().row(row).step(step), Qt::LeftButton, {}, QPoint(3, 3));
    }

private slots:
    // Drops the raw pointers before the shell is destroyed, so no later test can reach the old
    // objects.
    void cleanup() {
        store_ = nullptr;
        rows_ = nullptr;
        shell_.reset();
    }

    void rowsShowTheDesktopsValues() {
        start([](desktop::test::FakeDesktop&) {});
        // Eleven steps per row, and speed 10 lights the sixth.
        QCOMPARE(testing::litSteps(rows().row(0)), QStringLiteral(".....#....."));  // speed 10: step 6
        QCOMPARE(testing::litSteps(rows().row(1)), QStringLiteral("......#...."));  // 500 ms: step 7
        QCOMPARE(testing::litSteps(rows().row(2)), QStringLiteral("..#........"));  // 3 lines
        // Acceleration off shows the picture CbS_D.
        QCOMPARE(skin::SkinPictures::shownName(qobject_cast<QLabel*>(child(QStringLiteral("Img_IsControl")))),
                 QStringLiteral("CbS_D"));
    }

    void aClickWritesItsRow() {
        start([](desktop::test::FakeDesktop& store) { store.speed = 11; });  // no step of its own
        QCOMPARE(testing::litSteps(rows().row(0)), QStringLiteral("..........."));
        // Clicking step 3 writes speed 4, and the row then lights that step.
        clickStep(0, 3);
        QCOMPARE(store_->speed, std::optional<int>(4));
        QCOMPARE(testing::litSteps(rows().row(0)), QStringLiteral("..#........"));
        // A click on the acceleration label turns it on. It is written as {1, 6, 10}, and the
        // picture turns to CbS_E.
        QTest::mouseClick(child(QStringLiteral("lbl_IsControl")), Qt::LeftButton, {}, QPoint(12, 8));
        QCOMPARE(store_->acceleration, std::optional(desktop::Acceleration{1, 6, 10}));
        QCOMPARE(skin::SkinPictures::shownName(qobject_cast<QLabel*>(child(QStringLiteral("Img_IsControl")))),
                 QStringLiteral("CbS_E"));
        // A write that succeeds posts no message.
        QVERIFY(shell_->messages.isEmpty());
    }

    void aRowTheDesktopDoesNotHaveSaysWhy() {
        start([](desktop::test::FakeDesktop& store) {
            store.missing[Setting::WheelLines] = Reason::NoWheelLines;
            store.missing[Setting::OneScreen] = Reason::NoOneScreenScrolling;
        });
        auto* reason = qobject_cast<QLabel*>(child(QStringLiteral("lbl_ScrSpdReason")));
        QVERIFY(reason->isVisible());
        QCOMPARE(reason->text(), english("DeskNoWheelLines"));
        // The row's steps are hidden while its reason shows.
        QVERIFY(!child(QStringLiteral("lbl_ScrSpd1"))->isVisible());
        const auto writes = store_->writes.size();
        // Calls the slot directly, as a click would, for the one-screen switch the store lacks.
        rows().lbl_IsScreenClick();
        QCOMPARE(store_->writes.size(), writes);  // the switch it lacks writes nothing
    }

    void aRefusedWriteIsSaid() {
        start([](desktop::test::FakeDesktop&) {});
        // From here every write fails, so the click on the double-click row's second step must
        // post exactly one message.
        store_->failWrites = true;
        clickStep(1, 2);
        QCOMPARE(shell_->messages.size(), 1);
        // The message is DeskNotWritten filled in with DeskWriteFailed.
        QVERIFY(shell_->messages.front().startsWith(english("DeskNotWritten").arg(english("DeskWriteFailed"))));
    }
};

// The moc output is included because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DesktopRowsTest)
#include "DesktopRowsTest.moc"
