/*
 * Runs KdeBackend on a temporary config folder. Pointer speed and acceleration live in kcminputrc;
 * the double-click interval and wheel lines live in kdeglobals. DesktopMouseSettings maps those
 * values to the steps of a page. The backend's notifier is a RecordingNotifier, so each test can
 * see which change signals would reach running programs, or make them fail. The cases cover
 * defaults without files, text-to-step mapping, byte-preserving edits, signals and a missing bus,
 * and locks in the user's or a system folder. They also cover unreadable or unreplaceable files,
 * Wayland, and symlinked files.
 */
#include "desktop/KdeBackend.h"

#include <gtest/gtest.h>

#include "desktop/DesktopMouseSettings.h"
#include "desktop/TempFolder.h"

using namespace kqm::desktop;
using kqm::desktop::test::TempFolder;

namespace {

/// Keeps the signals instead of sending them; can be told that no bus is there.
class RecordingNotifier final : public KdeNotifier {
public:
    // The log is owned by the fixture, so it outlives the notifier that the backend owns. When
    // fail is set, both methods report failure with "no session bus" and record nothing.
    struct Log {
        std::vector<std::string> changes;  ///< "file [group] key,key"
        int mouseSignals = 0;
        bool fail = false;
    };
    explicit RecordingNotifier(Log& log) : log_(log) {}

    NotifyResult configChanged(std::string_view file, std::string_view group,
                               const std::vector<std::string>& keys) override {
        if (log_.fail) return NotifyResult::failure(kqm::Failure::Failed, "no session bus");
        std::string line = std::string(file) + " [" + std::string(group) + "]";
        // The first key is preceded by a space and each later key by a comma, giving "file [group]
        // a,b".
        for (std::size_t i = 0; i < keys.size(); ++i) line += (i ? "," : " ") + keys[i];
        log_.changes.push_back(line);
        return {};
    }
    NotifyResult mouseSettingsChanged() override {
        if (log_.fail) return NotifyResult::failure(kqm::Failure::Failed, "no session bus");
        ++log_.mouseSignals;
        return {};
    }

private:
    Log& log_;
};

class KdeBackendTest : public ::testing::Test {
protected:
    // Each call makes a new backend over the same folder and the same log. Signals therefore stay
    // visible to the test after the backend is gone. wayland selects the path where pointer
    // settings are unavailable.
    KdeBackend backend(bool wayland = false) {
        return {folder_.path(), wayland, std::make_unique<RecordingNotifier>(signals_)};
    }

    TempFolder folder_;
    RecordingNotifier::Log signals_;
};

}  // namespace

// With no files, the desktop defaults are speed 10, acceleration on, double-click 400 ms and 3
// wheel lines. The page shows them as steps 6, 9 and 3.
TEST_F(KdeBackendTest, WithoutFilesTheDesktopsDefaultsAreRead) {
    auto kde = backend();
    const auto values = kde.read();
    EXPECT_EQ(values.speed.value, 10);
    EXPECT_TRUE(values.speed.desktopDefault);
    EXPECT_TRUE(values.acceleration.value.on());
    EXPECT_EQ(values.doubleClick.value, 400);
    EXPECT_EQ(values.wheelLines.value, 3);
    EXPECT_TRUE(values.wheelLines.desktopDefault);
    DesktopMouseSettings page(kde);
    (void)page.refresh();
    EXPECT_EQ(page.state().speedStep, 6);
    EXPECT_EQ(page.state().doubleClickStep, 9);
    EXPECT_EQ(page.state().wheelStep, 3);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "kdeglobals")) << "reading creates nothing";
}

// The stored texts, and the steps the page shows for them.
TEST_F(KdeBackendTest, StoredValuesSelectSteps) {
    // Some rows need a trace. Acceleration 0 gives step 6, the same as the default speed. A flat
    // profile, including "maybe", means acceleration off. 500 ms gives double-click step 7. 20
    // lines and 950 ms match no step. -0.6 gives speed step 3. Texts that are not numbers fall
    // back to the defaults: steps 6, 9 and 3.
    const struct {
        const char* input;
        const char* globals;
        int speedStep, doubleClickStep, wheelStep;
        bool oneScreen, accelerationOn;
    } cases[] = {
        {"[Mouse]\nXLbInptPointerAcceleration=0\nXLbInptAccelProfileFlat=true\n",
         "[KDE]\nDoubleClickInterval=500\nWheelScrollLines=20\n", 6, 7, kNoStep, false, false},
        // KDE has no one-screen scrolling: -1 is taken as its default, 3 lines.
        {"[Mouse]\nXLbInptPointerAcceleration=0.1\n", "[KDE]\nDoubleClickInterval=900\nWheelScrollLines=-1\n", kNoStep,
         1, 3, false, true},
        {"[Mouse]\nXLbInptPointerAcceleration=-0.6\nXLbInptAccelProfileFlat=false\n",
         "[KDE]\nDoubleClickInterval=950\nWheelScrollLines=11\n", 3, kNoStep, 11, false, true},
        // Texts KDE reads no number from are its defaults; every yes/no text but four is yes.
        {"[Mouse]\nXLbInptPointerAcceleration=fast\nXLbInptAccelProfileFlat=maybe\n",
         "[KDE]\nDoubleClickInterval=0x190\nWheelScrollLines=\n", 6, 9, 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.globals);
        folder_.write("kcminputrc", c.input);
        folder_.write("kdeglobals", c.globals);
        auto kde = backend();
        DesktopMouseSettings page(kde);
        (void)page.refresh();
        EXPECT_EQ(page.state().speedStep, c.speedStep);
        EXPECT_EQ(page.state().doubleClickStep, c.doubleClickStep);
        EXPECT_EQ(page.state().wheelStep, c.wheelStep);
        EXPECT_EQ(page.state().oneScreen, c.oneScreen);
        EXPECT_EQ(page.state().accelerationOn(), c.accelerationOn);
    }
}

TEST_F(KdeBackendTest, ChoosingStepsWritesTheirTexts) {
    folder_.write("kcminputrc", "[Mouse]\nXLbInptPointerAcceleration=0.1\nXLbInptAccelProfileFlat=true\n");
    folder_.write("kdeglobals", "[General]\nfixed=Hack,10\n\n[KDE]\nDoubleClickInterval=500\nWheelScrollLines=-1\n");
    auto kde = backend();
    DesktopMouseSettings page(kde);
    (void)page.refresh();

    // Speed step 3 writes -0.6 into kcminputrc only and takes effect at the next login. kdeglobals
    // stays byte for byte, including WheelScrollLines=-1, which is read as 3.
    auto report = page.chooseSpeedStep(3);
    EXPECT_EQ(report.speed.status, WriteStatus::AppliesLater);
    EXPECT_EQ(report.speed.reason, Reason::NextLogin);
    EXPECT_EQ(report.doubleClick.status, WriteStatus::NotRequested) << "500 ms stays: the user did not touch it";
    EXPECT_EQ(folder_.read("kcminputrc"), "[Mouse]\nXLbInptPointerAcceleration=-0.6\nXLbInptAccelProfileFlat=true\n");
    EXPECT_EQ(folder_.read("kdeglobals"),
              "[General]\nfixed=Hack,10\n\n[KDE]\nDoubleClickInterval=500\nWheelScrollLines=-1\n");

    // The flag is flipped from true to false in place. No other line changes.
    report = page.toggleAcceleration();
    EXPECT_EQ(report.acceleration.status, WriteStatus::AppliesLater);
    EXPECT_EQ(folder_.read("kcminputrc"), "[Mouse]\nXLbInptPointerAcceleration=-0.6\nXLbInptAccelProfileFlat=false\n");

    // The request is refused with a reason, and kdeglobals is left untouched.
    EXPECT_EQ(page.toggleOneScreen().wheelLines.reason, Reason::NoOneScreenScrolling) << "KDE has no one-screen mode";
    EXPECT_EQ(folder_.read("kdeglobals"),
              "[General]\nfixed=Hack,10\n\n[KDE]\nDoubleClickInterval=500\nWheelScrollLines=-1\n");
    // Wheel step 5 replaces -1 with 5. Running programs take it at once, so it counts as applied.
    report = page.chooseWheelStep(5);
    EXPECT_EQ(report.wheelLines.status, WriteStatus::Applied);
    EXPECT_EQ(folder_.read("kdeglobals"),
              "[General]\nfixed=Hack,10\n\n[KDE]\nDoubleClickInterval=500\nWheelScrollLines=5\n");
}

TEST_F(KdeBackendTest, RunningProgramsAreToldOfDoubleClickAndWheel) {
    auto kde = backend();
    // The fields are speed, acceleration, double-click and wheel lines; nullopt means not
    // requested. Both kdeglobals keys are announced in one configChanged call, plus one mouse
    // signal.
    auto report = kde.write({std::nullopt, std::nullopt, 340, 7});
    EXPECT_TRUE(report.ok());
    ASSERT_EQ(signals_.changes.size(), 1u);
    EXPECT_EQ(signals_.changes[0], "kdeglobals [KDE] DoubleClickInterval,WheelScrollLines");
    EXPECT_EQ(signals_.mouseSignals, 1);
    // Values the file already holds are neither written nor announced.
    report = kde.write({std::nullopt, std::nullopt, 340, 7});
    EXPECT_EQ(report.doubleClick.status, WriteStatus::Unchanged);
    EXPECT_EQ(signals_.changes.size(), 1u);
    // The pointer keys are taken at login: nothing running is told.
    report = kde.write({13, kAccelerationOff, std::nullopt, std::nullopt});
    EXPECT_EQ(report.speed.status, WriteStatus::AppliesLater);
    EXPECT_EQ(folder_.read("kcminputrc"), "[Mouse]\nXLbInptPointerAcceleration=0.3\nXLbInptAccelProfileFlat=true\n");
    EXPECT_EQ(signals_.changes.size(), 1u);
}

TEST_F(KdeBackendTest, WithoutABusTheChangeWaitsForTheNextLogin) {
    signals_.fail = true;
    auto kde = backend();
    // The notifier fails, but the file is still created with just the new entry. The status is
    // AppliesLater and carries the notifier's detail.
    const auto report = kde.write({std::nullopt, std::nullopt, 200, std::nullopt});
    EXPECT_TRUE(report.ok()) << "the value is stored";
    EXPECT_EQ(report.doubleClick.status, WriteStatus::AppliesLater);
    EXPECT_EQ(report.doubleClick.reason, Reason::NotNotified);
    EXPECT_EQ(report.doubleClick.detail, "no session bus");
    EXPECT_EQ(folder_.read("kdeglobals"), "[KDE]\nDoubleClickInterval=200\n");
}

TEST_F(KdeBackendTest, LockedEntriesAreNotWritten) {
    const std::string globals = "[KDE]\nDoubleClickInterval[$i]=500\nWheelScrollLines=3\n";
    folder_.write("kdeglobals", globals);
    auto kde = backend();
    // The lock on DoubleClickInterval alone makes ok() false. WheelScrollLines is still written,
    // and the locked line keeps its [$i].
    const auto report = kde.write({std::nullopt, std::nullopt, 200, 9});
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.doubleClick.status, WriteStatus::Unavailable);
    EXPECT_EQ(report.doubleClick.reason, Reason::Locked);
    EXPECT_EQ(kde.availability(Setting::DoubleClick).reason, Reason::Locked);
    EXPECT_TRUE(kde.availability(Setting::WheelLines).available);
    EXPECT_EQ(report.wheelLines.status, WriteStatus::Applied);
    EXPECT_EQ(folder_.read("kdeglobals"), "[KDE]\nDoubleClickInterval[$i]=500\nWheelScrollLines=9\n");
}

TEST_F(KdeBackendTest, UnreadableFilesFailAndAreNotReplaced) {
    // A directory in place of kdeglobals makes its keys fail to read. kcminputrc is read on its
    // own, and the write neither replaces nor removes the directory.
    std::filesystem::create_directory(folder_ / "kdeglobals");
    auto kde = backend();
    const auto values = kde.read();
    EXPECT_EQ(values.doubleClick.status, ReadStatus::Failed);
    EXPECT_EQ(values.wheelLines.reason, Reason::ReadFailed);
    EXPECT_FALSE(values.doubleClick.detail.empty());
    EXPECT_EQ(values.speed.status, ReadStatus::Value) << "kcminputrc is still read";
    const auto report = kde.write({std::nullopt, std::nullopt, 200, 5});
    EXPECT_EQ(report.doubleClick.status, WriteStatus::Failed);
    EXPECT_EQ(report.wheelLines.status, WriteStatus::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "kdeglobals"));
}

// A file kept where nothing can be created (even by root): it is read, but no new file can replace it.
TEST_F(KdeBackendTest, AFileThatCannotBeReplacedFails) {
    // The link's target can be read, but no replacement file can be created. The write therefore
    // fails with WriteFailed, and no signal is sent.
    std::filesystem::create_symlink("/proc/version", folder_ / "kdeglobals");
    auto kde = backend();
    EXPECT_EQ(kde.read().doubleClick.status, ReadStatus::Value);
    const auto report = kde.write({std::nullopt, std::nullopt, 200, std::nullopt});
    EXPECT_EQ(report.doubleClick.status, WriteStatus::Failed);
    EXPECT_EQ(report.doubleClick.reason, Reason::WriteFailed);
    EXPECT_FALSE(report.doubleClick.detail.empty());
    EXPECT_TRUE(signals_.changes.empty()) << "nothing stored, nothing announced";
}

// On Wayland, speed and acceleration are unavailable for a per-device reason, and kcminputrc keeps
// its bytes. The kdeglobals keys stay available.
TEST_F(KdeBackendTest, WaylandLeavesThePointerToKWin) {
    folder_.write("kcminputrc", "[Mouse]\nXLbInptPointerAcceleration=0.2\n");
    auto kde = backend(true);
    EXPECT_EQ(kde.availability(Setting::Speed).reason, Reason::PerDevicePointer);
    EXPECT_EQ(kde.availability(Setting::Acceleration).reason, Reason::PerDevicePointer);
    EXPECT_TRUE(kde.availability(Setting::DoubleClick).available);
    EXPECT_EQ(kde.read().speed.status, ReadStatus::Unavailable);
    const auto report = kde.write({4, kAccelerationOn, std::nullopt, std::nullopt});
    EXPECT_EQ(report.speed.status, WriteStatus::Unavailable);
    EXPECT_EQ(report.acceleration.status, WriteStatus::Unavailable);
    EXPECT_EQ(folder_.read("kcminputrc"), "[Mouse]\nXLbInptPointerAcceleration=0.2\n");
}

TEST_F(KdeBackendTest, ALinkedFileStaysALink) {
    folder_.write("dotfiles-kdeglobals", "[KDE]\nWheelScrollLines=3\n");
    // The write goes to the link's target, and kdeglobals remains a symlink.
    std::filesystem::create_symlink(folder_ / "dotfiles-kdeglobals", folder_ / "kdeglobals");
    auto kde = backend();
    EXPECT_TRUE(kde.write({std::nullopt, std::nullopt, std::nullopt, 6}).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "kdeglobals"));
    EXPECT_EQ(folder_.read("dotfiles-kdeglobals"), "[KDE]\nWheelScrollLines=6\n");
}

// A key a system folder locks: its row is unavailable with the reason, and the page writes the others.
TEST_F(KdeBackendTest, ASystemLockLeavesTheRowOutAndTheOthersAreWritten) {
    std::filesystem::create_directories(folder_ / "home");
    std::filesystem::create_directories(folder_ / "xdg");
    folder_.write("xdg/kdeglobals", "[KDE]\nWheelScrollLines[$i]=6\nDoubleClickInterval=620\n");
    // The user folder is home and the single system folder is xdg. The system file locks
    // WheelScrollLines at 6 and sets a double-click of 620 without a lock.
    KdeBackend kde(KdeFolders{folder_ / "home", {folder_ / "xdg"}}, KConfigLocale(), false,
                   std::make_unique<RecordingNotifier>(signals_));
    DesktopMouseSettings page(kde);
    const auto values = page.refresh();
    EXPECT_EQ(kde.availability(Setting::WheelLines).reason, Reason::Locked);
    EXPECT_EQ(values.wheelLines.value, 6);
    EXPECT_FALSE(values.doubleClick.desktopDefault) << "a system value is what KDE uses, not its default";

    // Step 2 writes 830 into a new user file. The locked wheel key is neither requested nor copied
    // there.
    const auto report = page.chooseDoubleClickStep(2);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.doubleClick.status, WriteStatus::Applied);
    EXPECT_EQ(report.wheelLines.status, WriteStatus::NotRequested);
    EXPECT_EQ(folder_.read("home/kdeglobals"), "[KDE]\nDoubleClickInterval=830\n");
    // A direct request for the locked row is refused, and the user file stays as it was.
    EXPECT_EQ(page.chooseWheelStep(9).wheelLines.reason, Reason::Locked);
    EXPECT_EQ(folder_.read("home/kdeglobals"), "[KDE]\nDoubleClickInterval=830\n");
}
