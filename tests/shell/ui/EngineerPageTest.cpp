/*
 * Drives the engineer page through Qt Test against a fake shell, finding every control by object
 * name. Before each test, init builds a fresh English page. build installs a scripted password
 * prompt that pops answers from prompts_, counts calls in promptCalls_ and returns no answer once
 * the list is empty. The helpers lockedControls, unlockedControls and engineerTabReadOnly bundle
 * the visibility and enabled states that the unlock switch toggles, while textOf reads a caption
 * from whatever kind of control holds it. Data-driven tests run the caption and layout checks once
 * per caption language.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "shell/EngineerCaptionTable.h"
#include "shell/EngineerUnlock.h"
#include "shell/ui/EngineerPage.h"
#include "support/FakeShell.h"

using namespace kqm;
using shell::CaptionLanguage;
using shell::ui::EngineerPage;

class EngineerPageTest : public QObject {
    Q_OBJECT

private:
    // page_ is not deleted directly anywhere here; cleanup only resets shell_, whose page(6) was
    // passed when the page was created.
    std::unique_ptr<testing::FakeShell> shell_;
    EngineerPage* page_ = nullptr;
    QStringList prompts_;  // what the access code prompt answered, in order
    // Counts every prompt call, including calls that found prompts_ empty and returned no answer.
    int promptCalls_ = 0;

    template <class W>
    [[nodiscard]] W* widget(const QString& name) const {
        // qFatal stops the run on a missing name, so a wrong object name fails loudly instead of a
        // null pointer reaching a later call.
        W* found = page_->findChild<W*>(name);
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    void build(CaptionLanguage language) {
        // Rebuilding replaces the shell and page that init already made, so a data-driven test can
        // switch to another caption language.
        shell_ = std::make_unique<testing::FakeShell>(3);
        page_ = new EngineerPage(*shell_, shell_->page(6), nullptr, language);
        page_->setPasswordPrompt([this]() -> std::optional<std::string> {
            ++promptCalls_;
            // An empty answer queue behaves like a cancelled prompt.
            if (prompts_.isEmpty()) return std::nullopt;
            return prompts_.takeFirst().toStdString();
        });
    }
    // Img_Logo4 is the picture whose double-clicks drive the page's unlock counter.
    void doubleClickLogo() { QTest::mouseDClick(widget<QLabel>(QStringLiteral("Img_Logo4")), Qt::LeftButton); }
    [[nodiscard]] bool engineerTabShown() const {
        auto* tabs = page_->pageControl();
        // Visibility is asked of the tab widget by index; indexOf gives -1 if ts_Engineer is not
        // one of its tabs.
        return tabs->isTabVisible(tabs->indexOf(widget<QWidget>(QStringLiteral("ts_Engineer"))));
    }
    [[nodiscard]] bool unlockedControls() const {
        // Samples the controls that unlocking reveals or enables; isVisibleTo(page_) keeps the
        // answer independent of whether the page is on screen.
        return engineerTabShown() && widget<QWidget>(QStringLiteral("Btn_Default"))->isVisibleTo(page_) &&
               widget<QWidget>(QStringLiteral("Btn_ImportGunMacro"))->isVisibleTo(page_) &&
               widget<QWidget>(QStringLiteral("gbLEDType"))->isEnabled() &&
               widget<QWidget>(QStringLiteral("cb_SensorOri"))->isEnabled() &&
               widget<QWidget>(QStringLiteral("rb_MCULED6Control"))->isEnabled() &&
               widget<QWidget>(QStringLiteral("btn_AddScript"))->isEnabled();
    }
    [[nodiscard]] bool lockedControls() const {
        // This is not the plain negation of unlockedControls: it samples partly different controls
        // (rb_NorLED, lbl_SensorOri, LB_ScriptName), and every one must be in its locked state.
        return !engineerTabShown() && !widget<QWidget>(QStringLiteral("Btn_Default"))->isVisibleTo(page_) &&
               !widget<QWidget>(QStringLiteral("Btn_ImportGunMacro"))->isVisibleTo(page_) &&
               !widget<QWidget>(QStringLiteral("gbLEDType"))->isEnabled() &&
               !widget<QWidget>(QStringLiteral("rb_NorLED"))->isEnabled() &&
               !widget<QWidget>(QStringLiteral("lbl_SensorOri"))->isEnabled() &&
               !widget<QWidget>(QStringLiteral("LB_ScriptName"))->isEnabled();
    }
    /// The engineer tab's parameters are seen there but never changed; only its script list is.
    [[nodiscard]] bool engineerTabReadOnly() const {
        // One edit from several groups is sampled; any enabled one fails the check.
        for (const char* name : {"edt_VendorID_Rd", "edt_FireMacroColor3G", "edt_YOffset10", "cb_Mode7"}) {
            if (widget<QWidget>(QLatin1String(name))->isEnabled()) return false;
        }
        return true;
    }
    [[nodiscard]] QString textOf(const QString& name) const {
        auto* w = widget<QWidget>(name);
        // Buttons and group boxes are tried before labels; anything else is read as a tab page,
        // and tabText gives an empty string when the widget is not a tab.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        return page_->pageControl()->tabText(page_->pageControl()->indexOf(w));
    }

private slots:
    // Qt Test calls init before every test function, so each starts from a fresh English page with
    // an empty prompt queue and zero prompt calls.
    void init() {
        prompts_.clear();
        promptCalls_ = 0;
        build(CaptionLanguage::English);
    }
    void cleanup() { shell_.reset(); }

    // Every control the table names exists on the page and shows its row, in either column.
    void captionsReachEveryControl_data() {
        // The row tags name the two languages; layoutFits_data reuses these rows.
        QTest::addColumn<CaptionLanguage>("language");
        QTest::newRow("English") << CaptionLanguage::English;
        QTest::newRow("Chinese") << CaptionLanguage::SimplifiedChinese;
    }
    void captionsReachEveryControl() {
        QFETCH(CaptionLanguage, language);
        build(language);
        auto row = [&](int code) { return QString::fromUtf8(shell::engineerCaption(code, language)); };
        // Each binding ties one control name to one caption code.
        for (const auto& binding : shell::kEngineerCaptionBindings) {
            const QString name =
                QString::fromLatin1(binding.control.data(), static_cast<qsizetype>(binding.control.size()));
            QCOMPARE(textOf(name), row(binding.code));
        }
        for (const auto& family : shell::kEngineerCaptionFamilies) {
            const QString pattern =
                QString::fromLatin1(family.pattern.data(), static_cast<qsizetype>(family.pattern.size()));
            // A family names numbered controls through a %1 pattern. With one row per member,
            // member n shows code firstCode + n - 1. Otherwise each member spans three rows and
            // only its 'G'-suffixed control is compared, against firstCode + 3(n-1) + 1. For
            // example, with firstCode 10, member 2's control ending in 2G shows code 14.
            for (int n = 1; n <= family.count; ++n) {
                if (family.rowsPerMember == 1) {
                    QCOMPARE(textOf(pattern.arg(n)), row(family.firstCode + n - 1));
                } else {
                    QCOMPARE(textOf(pattern.arg(n) + QLatin1Char('G')), row(family.firstCode + 3 * (n - 1) + 1));
                }
            }
        }
        for (const char* list : {"cb_CPI5Color", "cb_SensorOri", "cb_KeyMode"}) {
            const auto* box = widget<QComboBox>(QLatin1String(list));
            const auto items = std::find_if(shell::kEngineerCaptionItems.begin(), shell::kEngineerCaptionItems.end(),
                                            [&](const auto& i) { return i.control == list; });
            QCOMPARE(box->count(), items->count);
            // The combo's items must be the consecutive rows starting at firstCode, in order.
            for (int i = 0; i < items->count; ++i) QCOMPARE(box->itemText(i), row(items->firstCode + i));
        }
        // The window's language buttons do not change them.
        shell_->setLanguage(language == CaptionLanguage::English ? 1 : 3);
        QCOMPARE(textOf(QStringLiteral("Btn_Main_6")), row(0));
    }

    void startState() {
        QVERIFY(lockedControls());
        QVERIFY(engineerTabReadOnly());
        QVERIFY(widget<QRadioButton>(QStringLiteral("rb_NorLED"))->isChecked());
        QVERIFY(widget<QRadioButton>(QStringLiteral("rb_NorLEDCPI"))->isChecked());
        QVERIFY(!widget<QWidget>(QStringLiteral("gbMCULEDCurrent"))->isVisibleTo(page_));
        QVERIFY(!widget<QWidget>(QStringLiteral("edt_KeyMode1R"))->isVisibleTo(page_));
        QVERIFY(!widget<QWidget>(QStringLiteral("Btn_Engineer_6"))->isVisibleTo(page_));
        QVERIFY(!widget<QComboBox>(QStringLiteral("cb_KeyMode"))->isEnabled());  // "No Save" at start
        // Seven CPI levels are listed before any step change; levelCountShowsLevels shows how the
        // count follows cb_CPIStep.
        QCOMPARE(widget<QComboBox>(QStringLiteral("cb_CurrentCPI"))->count(), 7);
        QCOMPARE(widget<QComboBox>(QStringLiteral("cb_FireCount"))->itemText(125), QStringLiteral("127"));
        QCOMPARE(widget<QComboBox>(QStringLiteral("cb_MCULEDCurrentMode"))->itemText(6), QStringLiteral("Mode 7"));
    }

    void unlockSwitch() {
        // Mirrors the EngineerUnlock rules on the real logo: no prompt on clicks 1 to 4, a wrong
        // answer on the 5th, the right one on the 10th, and the 11th locks without prompting.
        prompts_ = {QStringLiteral("wrong"), QStringLiteral("TorvaleQXMRB")};
        for (int i = 0; i < 4; ++i) doubleClickLogo();
        QCOMPARE(promptCalls_, 0);
        doubleClickLogo();  // 5th: asked, wrong code
        QCOMPARE(promptCalls_, 1);
        QVERIFY(lockedControls());
        for (int i = 0; i < 4; ++i) doubleClickLogo();
        QCOMPARE(promptCalls_, 1);
        doubleClickLogo();  // 10th: right code
        QCOMPARE(promptCalls_, 2);
        QVERIFY(unlockedControls());
        QVERIFY(engineerTabReadOnly());  // seen, not changed
        doubleClickLogo();               // locks again at once
        QCOMPARE(promptCalls_, 2);
        QVERIFY(lockedControls());
    }

    void unlockRefusesTheFirePageCode() {
        prompts_ = {QStringLiteral("TorvaleQX"), QStringLiteral("torvaleqxmrb")};
        // Ten clicks prompt twice, on clicks 5 and 10; the fire page code and a lower-case text
        // are both refused at the logo.
        for (int i = 0; i < 10; ++i) doubleClickLogo();
        QCOMPARE(promptCalls_, 2);
        QVERIFY(lockedControls());
    }

    // The fire page's picture shares flag and counter: its double-clicks count, and unlocking there
    // means the next double-click on the logo locks.
    void unlockStateIsShared() {
        // unlockState returns the very state the page uses, so double-clicks made through it count
        // together with logo clicks.
        shell::EngineerUnlock& shared = page_->unlockState();
        for (int i = 0; i < 4; ++i)
            shared.doubleClicked(shell::kFirePageAccessCode, [] { return std::optional<std::string>("TorvaleQX"); });
        QVERIFY(!shared.unlocked());
        prompts_ = {QStringLiteral("TorvaleQXMRB")};
        // Four shared double-clicks plus this one make the fifth, which prompts and accepts the
        // engineer code.
        doubleClickLogo();
        QVERIFY(shared.unlocked());
        QVERIFY(unlockedControls());
        // An empty prompt function is passed, which works here because a double-click while
        // unlocked locks again without asking.
        QVERIFY(!shared.doubleClicked(shell::kFirePageAccessCode, {}));
    }

    void idEdits() {
        auto* vendor = widget<QLineEdit>(QStringLiteral("edt_VendorID"));
        // Clearing the vendor id shows 255 rather than an empty field; 300 is capped to 255, and a
        // letter is refused, leaving the previous text.
        vendor->clear();
        QCOMPARE(vendor->text(), QStringLiteral("255"));
        vendor->selectAll();
        QTest::keyClicks(vendor, QStringLiteral("300"));
        QCOMPARE(vendor->text(), QStringLiteral("255"));
        vendor->selectAll();
        QTest::keyClicks(vendor, QStringLiteral("18"));
        QCOMPARE(vendor->text(), QStringLiteral("18"));
        vendor->selectAll();
        QTest::keyClicks(vendor, QStringLiteral("x"));  // no letters
        QCOMPARE(vendor->text(), QStringLiteral("18"));
    }

    void numberRules_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // 0 byte, 1 id byte, 2 fire time, 3 LED step, 4 LED count, 5 Y offset
        QTest::newRow("byte empty") << 0 << ""
                                    << "0";
        QTest::newRow("byte 300") << 0 << "300"
                                  << "255";
        QTest::newRow("byte 255") << 0 << "255"
                                  << "255";
        QTest::newRow("id empty") << 1 << ""
                                  << "255";
        QTest::newRow("fire time empty") << 2 << ""
                                         << "100";
        QTest::newRow("fire time 256") << 2 << "256"
                                       << "255";
        QTest::newRow("LED step 9") << 3 << "9"
                                    << "7";
        // In the LED count rule, 0, 2 and 3 become 4 and 14 becomes 13, yet 1 is kept while the
        // field is being edited; ledCountOnLeaving shows 1 turning into 4 once editing finishes.
        QTest::newRow("LED count 3") << 4 << "3"
                                     << "4";
        QTest::newRow("LED count 2") << 4 << "2"
                                     << "4";
        QTest::newRow("LED count 0") << 4 << "0"
                                     << "4";
        QTest::newRow("LED count 1 stays") << 4 << "1"
                                           << "1";
        QTest::newRow("LED count 14") << 4 << "14"
                                      << "13";
        QTest::newRow("LED count 10") << 4 << "10"
                                      << "10";
        // A lone minus is kept so that a negative Y offset can still be typed; values outside
        // -128..127 are clamped to the nearer end.
        QTest::newRow("Y lone minus") << 5 << "-"
                                      << "-";
        QTest::newRow("Y -200") << 5 << "-200"
                                << "-128";
        QTest::newRow("Y 128") << 5 << "128"
                               << "127";
        QTest::newRow("Y empty") << 5 << ""
                                 << "0";
        QTest::newRow("Y -5") << 5 << "-5"
                              << "-5";
    }
    void numberRules() {
        QFETCH(int, rule);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        static const std::array<const char*, 6> edits{"edt_NorLEDStep",    "edt_ProductID", "edt_FireTime",
                                                      "edt_MCULEDCrtStep", "edt_MCULEDNum", "edt_YOffset4"};
        // rule indexes this array, so its order must match the numbering listed in
        // numberRules_data.
        auto* edit = widget<QLineEdit>(QLatin1String(edits[static_cast<std::size_t>(rule)]));
        // The rule applies to text set in code, not only to typed text.
        edit->setText(typed);
        QCOMPARE(edit->text(), shown);
    }

    void ledCountOnLeaving() {
        auto* count = widget<QLineEdit>(QStringLiteral("edt_MCULEDNum"));
        count->setText(QStringLiteral("1"));
        // editingFinished is emitted directly to act as the user leaving the field.
        emit count->editingFinished();
        QCOMPARE(count->text(), QStringLiteral("4"));
    }

    void levelCountShowsLevels() {
        auto* step = widget<QComboBox>(QStringLiteral("cb_CPIStep"));
        step->setCurrentIndex(2);  // four levels
        QCOMPARE(widget<QComboBox>(QStringLiteral("cb_CurrentCPI"))->count(), 4);
        // The current level becomes index 3, the last of the four, and the controls for a fifth
        // level are hidden.
        QCOMPARE(widget<QComboBox>(QStringLiteral("cb_CurrentCPI"))->currentIndex(), 3);
        QVERIFY(widget<QWidget>(QStringLiteral("cb_CPI4"))->isVisibleTo(page_));
        QVERIFY(!widget<QWidget>(QStringLiteral("cb_CPI5"))->isVisibleTo(page_));
        QVERIFY(!widget<QWidget>(QStringLiteral("edt_CPI5G"))->isVisibleTo(page_) &&
                !widget<QWidget>(QStringLiteral("cb_CPI5Color"))->isVisibleTo(page_));
    }

    void keyModeFollowsTheSaveSwitch() {
        auto* keyMode = widget<QComboBox>(QStringLiteral("cb_KeyMode"));
        QTest::mouseClick(widget<QRadioButton>(QStringLiteral("rb_Save")), Qt::LeftButton);
        QVERIFY(keyMode->isEnabled());
        // Choosing No Save afterwards must reset the key mode to item 0 and disable the list.
        keyMode->setCurrentIndex(1);
        QTest::mouseClick(widget<QRadioButton>(QStringLiteral("rb_NoSave")), Qt::LeftButton);
        QCOMPARE(keyMode->currentIndex(), 0);
        QVERIFY(!keyMode->isEnabled());
    }

    void mcuModeList() {
        // Unchecking mode 3 keeps seven entries but shows item 2 as dashes, and the current
        // selection goes to index 0.
        widget<QCheckBox>(QStringLiteral("cb_Mode3"))->setChecked(false);
        auto* current = widget<QComboBox>(QStringLiteral("cb_MCULEDCurrentMode"));
        QCOMPARE(current->count(), 7);
        QCOMPARE(current->itemText(2), QStringLiteral("------"));
        QCOMPARE(current->itemText(3), QStringLiteral("Mode 4"));
        QCOMPARE(current->currentIndex(), 0);
    }

    void buttons() {
        // keyButtonClicked carries the clicked button first and its number second, 203 here.
        QSignalSpy keys(page_, &EngineerPage::keyButtonClicked);
        QTest::mouseClick(widget<QPushButton>(QStringLiteral("btn_Key203")), Qt::LeftButton);
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys.at(0).at(1).toInt(), 203);
        QCOMPARE(keys.at(0).at(0).value<QPushButton*>(), widget<QPushButton>(QStringLiteral("btn_Key203")));

        QTest::mouseClick(widget<QPushButton>(QStringLiteral("Btn_Adv_6")), Qt::LeftButton);
        QCOMPARE(shell_->currentPage(), shell::ui::PageId::Advanced);
        QTest::mouseClick(widget<QPushButton>(QStringLiteral("Btn_Switch_6")), Qt::LeftButton);
        QCOMPARE(shell_->currentPage(), shell::ui::PageId::Game);

        QSignalSpy save(page_, &EngineerPage::saveClicked);
        QSignalSpy write(page_, &EngineerPage::writeClicked);
        QSignalSpy close(page_, &EngineerPage::closeClicked);
        QTest::mouseClick(widget<QPushButton>(QStringLiteral("Btn_Save_6")), Qt::LeftButton);
        QTest::mouseClick(widget<QPushButton>(QStringLiteral("btn_Write")), Qt::LeftButton);
        QCOMPARE(save.count(), 1);
        QCOMPARE(write.count(), 1);
        // Only save and write were clicked, so close stays at zero.
        QCOMPARE(close.count(), 0);
    }

    // Everything shown fits into the 1076 x 640 page, in both columns and unlocked.
    void layoutFits_data() { captionsReachEveryControl_data(); }
    void layoutFits() {
        QFETCH(CaptionLanguage, language);
        build(language);
        // One right answer is enough because the fifth double-click is the first to prompt.
        prompts_ = {QStringLiteral("TorvaleQXMRB")};
        for (int i = 0; i < 5; ++i) doubleClickLogo();
        QVERIFY(unlockedControls());
        shell_->show();
        // The MCU LED option is selected before measuring.
        widget<QRadioButton>(QStringLiteral("rb_MCULED"))->setChecked(true);
        // When KQM_SHOT_DIR is set, each of the two tabs is saved there as
        // engineer-<tag>-<tab>.png.
        if (const QByteArray shots = qgetenv("KQM_SHOT_DIR"); !shots.isEmpty()) {
            for (int tab = 0; tab < 2; ++tab) {
                page_->pageControl()->setCurrentIndex(tab);
                // processEvents lets the tab switch settle before grabbing or measuring.
                QApplication::processEvents();
                page_->grab().save(QString::fromLocal8Bit(shots) +
                                   QStringLiteral("/engineer-%1-%2.png").arg(QTest::currentDataTag()).arg(tab));
            }
        }
        for (int tab = 0; tab < 2; ++tab) {
            page_->pageControl()->setCurrentIndex(tab);
            QApplication::processEvents();
            const QRect area = page_->rect();
            QCOMPARE(page_->size(), QSize(1076, 640));
            for (QWidget* w : page_->findChildren<QWidget*>()) {
                // Unnamed widgets and Qt's own qt_-prefixed internals are skipped; only named,
                // visible widgets are measured.
                if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                // mapTo gives the widget's top-left in page coordinates, so nested widgets are
                // checked against the whole page rect.
                const QRect at(w->mapTo(page_, QPoint(0, 0)), w->size());
                QVERIFY2(area.contains(at), qPrintable(w->objectName()));
                // Widgets without a valid minimum size hint are not checked for being squeezed.
                if (w->minimumSizeHint().isValid()) {
                    QVERIFY2(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height(),
                             qPrintable(w->objectName() + QLatin1String(" squeezed")));
                }
            }
        }
    }
};

int main(int argc, char** argv) {
    // A QApplication must exist before any widget is made; qExec then runs each private slot as a
    // test, with init and cleanup around it.
    QApplication app(argc, argv);
    EngineerPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EngineerPageTest.moc"
