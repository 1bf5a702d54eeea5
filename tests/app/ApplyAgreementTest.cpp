// The window's Apply and the tool's `set` write the same image: the same changes, made once in the
// window's controls and applied there, once as settings of `kqm2710ctl set`, leave all 2048 bytes of two
// mice holding the same image equal.

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "config/ParameterLayout.h"
#include "support/WindowOnVirtualMouse.h"

using namespace kqm;

namespace {

using WindowEdit = std::function<void(QWidget& window)>;

struct Row {
    const char* what;
    std::function<void(config::DataBuf&)> image;  ///< factory image 1, changed so
    std::vector<std::string> settings;            ///< SETTING VALUE ... for `set`
    WindowEdit edit;                              ///< the same changes in the window's controls
};

template <class W>
W* control(QWidget& window, const char* name) {
    W* found = window.findChild<W*>(QLatin1String(name));
    if (found == nullptr) qFatal("no control %s", name);
    return found;
}

WindowEdit chooseItem(const char* box, int item) {
    return [box, item](QWidget& w) { control<QComboBox>(w, box)->setCurrentIndex(item); };
}
WindowEdit typeText(const char* edit, const char* text) {
    return [edit, text](QWidget& w) { control<QLineEdit>(w, edit)->setText(QLatin1String(text)); };
}
WindowEdit check(const char* radio) {
    return [radio](QWidget& w) { control<QRadioButton>(w, radio)->setChecked(true); };
}
/// A function chosen for button `button` of the page shown from the function menu: `heading`, then `entry`.
WindowEdit pickFunction(int button, const char* heading, const char* entry) {
    return [=](QWidget& w) {
        QTest::mouseClick(control<QLabel>(w, qPrintable(QStringLiteral("Key%1").arg(button))), Qt::LeftButton);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(control<QLabel>(w, heading), &enter);
        QTest::mouseClick(control<QLabel>(w, entry), Qt::LeftButton);
    };
}
WindowEdit both(const WindowEdit& first, const WindowEdit& second) {
    return [first, second](QWidget& w) {
        first(w);
        second(w);
    };
}

void putCode(config::DataBuf& buf, int keyMode, int button, std::array<std::uint8_t, 3> code) {
    const std::size_t at = config::layout::keyCodeOffset(keyMode, button);
    for (std::size_t i = 0; i < code.size(); ++i) buf.at(at + i) = code[i];
}

/// Two AIM keys of different levels: office button 4 at level 3, game button 2 at level 5.
void twoAimKeys(config::DataBuf& buf) {
    putCode(buf, 1, 4, {0x0A, 0x03, 0x00});
    putCode(buf, 2, 2, {0x0A, 0x05, 0x00});
}

/// Level 3 is in use and has no CPI value.
void levelWithoutValue(config::DataBuf& buf) { buf.at(config::layout::kLevelValues + 2) = config::layout::kNoValue; }

/// The normal lamp, which offers every mode.
void normalLamp(config::DataBuf& buf) {
    buf.at(config::layout::kNorLedLamp.offset) |= 0x80;
    buf.at(config::layout::kMcuModes) = 0xFF;
}

/// Level 2's value and level 1's colour are indexes the lists do not hold.
void outsideTheLists(config::DataBuf& buf) {
    buf.at(config::layout::kLevelValues + 1) = 12;
    buf.at(config::layout::kLevelColours) = 9;
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        {"current level with two AIM keys", twoAimKeys, {"cpi.current", "1"}, chooseItem("cb_CurrentCPI", 0)},
        {"current level with a level in use without a value",
         levelWithoutValue,
         {"cpi.current", "1"},
         chooseItem("cb_CurrentCPI", 0)},
        {"lamp off with a level in use without a value",
         levelWithoutValue,
         {"lighting.led", "off"},
         check("rb_LEDOff")},
        {"lamp off on a normal lamp", normalLamp, {"lighting.led", "off"}, check("rb_LEDOff")},
        {"lamp off with two AIM keys", twoAimKeys, {"lighting.led", "off"}, check("rb_LEDOff")},
        {"a third AIM key button",
         twoAimKeys,
         {"button.office.5", "aimkey"},
         pickFunction(5, "Key_Special", "Key_AIMKey")},
        {"a button's function", {}, {"button.office.5", "playpause"}, pickFunction(5, "Key_Media", "Key_PlayPause")},
        {"level count and current level",
         {},
         {"cpi.count", "4", "cpi.current", "2"},
         both(chooseItem("cb_CPIStep", 2), chooseItem("cb_CurrentCPI", 1))},
        {"a level's value", {}, {"cpi.level.2", "6400"}, chooseItem("cb_CPI2", 10)},
        {"key mode with values outside the lists", outsideTheLists, {"keymode", "game"}, chooseItem("cb_KeyMode", 1)},
        {"key mode", {}, {"keymode", "game"}, chooseItem("cb_KeyMode", 1)},
        {"key mode colour",
         {},
         {"keymode.rgb.1", "#102030"},
         both(typeText("edt_KeyMode1R", "16"), both(typeText("edt_KeyMode1G", "32"), typeText("edt_KeyMode1B", "48")))},
        {"lighting mode and step",
         {},
         {"lighting.mode", "3", "lighting.step", "5"},
         both(chooseItem("cb_MCULEDCurrentMode", 2), typeText("edt_MCULEDCrtStep", "5"))},
    };
    return table;
}

QString differences(const config::DeviceImage& window, const config::DeviceImage& tool) {
    QString text;
    for (std::size_t i = 0; i < window.size(); ++i) {
        if (window[i] != tool[i]) {
            text += QStringLiteral("[0x%1: window %2, tool %3] ")
                        .arg(i, 3, 16, QLatin1Char('0'))
                        .arg(window[i], 2, 16, QLatin1Char('0'))
                        .arg(tool[i], 2, 16, QLatin1Char('0'));
        }
    }
    return text;
}

}  // namespace

class ApplyAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void windowAndToolWriteTheSameImage_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < rows().size(); ++i) QTest::newRow(rows()[i].what) << static_cast<int>(i);
    }

    void windowAndToolWriteTheSameImage() {
        QFETCH(int, row);
        const Row& r = rows()[static_cast<std::size_t>(row)];
        const config::DeviceImage image = testing::imageWith(r.image ? r.image : [](config::DataBuf&) {});

        // The window: read the mouse, change the controls, Apply.
        testing::WindowOnVirtualMouse window;
        QVERIFY(window.open(image));
        QTRY_VERIFY(window.window->windowComplete());
        r.edit(*window.window);
        QTest::mouseClick(window.window->findChild<QLabel*>(QStringLiteral("Btn_Apply_1")), Qt::LeftButton, {},
                          QPoint(3, 3));
        QVERIFY2(window.messages.isEmpty(), qPrintable(window.messages.join(QLatin1Char('\n'))));
        QVERIFY(window.mouse->memory() != image);

        // The tool, on a mouse of its own holding the same image.
        device::VirtualTransport transport;
        auto mouse = std::make_shared<device::VirtualMouse>(image);
        transport.addMouse(mouse);
        device::CountingSleeper sleeper;
        std::ostringstream out, err;
        cli::CliEnvironment env{transport, sleeper, out, err};
        std::vector<std::string> words{"set", "--no-backup"};
        words.insert(words.end(), r.settings.begin(), r.settings.end());
        QCOMPARE(cli::runCommand(words, env), int(cli::kExitOk));

        QVERIFY2(window.mouse->memory() == mouse->memory(),
                 qPrintable(differences(window.mouse->memory(), mouse->memory()) + QString::fromStdString(err.str())));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The window's library and script files go to a folder of the test's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    ApplyAgreementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplyAgreementTest.moc"
