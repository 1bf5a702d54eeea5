/*
 * Runs the kqm2710ctl commands against a virtual mouse. Each test builds an argument vector and
 * passes it through cli::runCommand with captured output and error streams. It then checks the
 * exit code, the printed text, and the virtual mouse's memory and report log. The fixture gives
 * every test its own folder under the temp directory and points XDG_DATA_HOME and XDG_STATE_HOME
 * inside it, so library and state files land there. The mouse starts as factory image 1 and is
 * attached to the transport in SetUp. Tests guarded by KQM2710CTL_PATH start the built program
 * through the shell; separate runs share the virtual mouse only through a state file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Commands.h"
#include "cli/GlobalOptions.h"
#include "cli/ReportLog.h"
#include "cli/VirtualState.h"
#include "config/FactoryImages.h"
#include "config/ProfileFile.h"
#include "device/ReportLine.h"
#include "device/VirtualTransport.h"

using namespace kqm;
namespace fs = std::filesystem;

namespace {

// gtest builds a new fixture object for each test, so the mouse's memory, its report log and the
// captured streams start fresh every time.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so separate test processes and
        // separate tests never share a folder. For example, process 4242 running
        // DumpDecodesFactoryImageOne uses kqm-cli-4242DumpDecodesFactoryImageOne.
        dir_ = fs::temp_directory_path() / ("kqm-cli-" + std::to_string(::getpid()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes whatever is still under this name from an earlier run with the same process id
        // before the folder is created again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The mouse must be attached before any run. Tests that replace transport_ have to call
        // addMouse on the new transport themselves.
        transport_.addMouse(mouse_);
        // The user's data folder (macro library, fire macro scripts) lives inside the test's folder.
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Both captured streams are emptied first, so out_ and err_ hold only this command's output.
    // The environment is rebuilt on every call around the current transport_ and logger_, so a
    // test may swap either between runs.
    int run(const std::vector<std::string>& args) {
        out_.str({});
        err_.str({});
        cli::CliEnvironment env{transport_, sleeper_, out_, err_, false, {}, logger_};
        return cli::runCommand(args, env);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    // Writes the bytes exactly as given rather than through saveProfile. This lets tests create
    // files that are not valid profiles, such as all zeros, too short or empty.
    void writeRaw(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir_;
    // Held by shared pointer because the transport keeps the same mouse; tests read memory() and
    // log() through it after each run.
    std::shared_ptr<device::VirtualMouse> mouse_ = std::make_shared<device::VirtualMouse>(config::factoryImage(1));
    device::VirtualTransport transport_;
    device::CountingSleeper sleeper_;
    std::ostringstream out_, err_;
    // Empty by default; VerboseLogsEveryReport replaces it with a printer before its run.
    device::MouseLink::ReportLogger logger_;
};

}  // namespace

// With no file argument, dump reads the mouse. Each expected line is searched for anywhere in the
// output, so neither line order nor the surrounding lines are checked.
TEST_F(CliTest, DumpDecodesFactoryImageOne) {
    ASSERT_EQ(run({"dump"}), cli::kExitOk) << err_.str();
    const auto text = out_.str();
    for (const char* line :
         {"ParameterA      0x0000, 48 bytes: checksum 6A valid", "sensor orientation:       180° (code 4)",
          "CPI levels: 6", "  level 2: 1600 CPI", "Current level: 2", "Key mode: 1 (office)", "  button 9: 0C0607",
          "Rapid-fire key: 3 shots, interval 24 ms", "  1: (empty)"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST_F(CliTest, WriteThenReadRoundTripsAProfile) {
    auto image = config::factoryImage(3);
    // Changing a macro byte and a reserved byte makes the round trip carry the whole image, not
    // only the checked sections.
    image[0x123] = 0x77;  // a macro byte
    image[0x7FE] = 0x66;  // reserved area
    ASSERT_TRUE(config::saveProfile(path("in.bin"), image));
    ASSERT_EQ(run({"write", path("in.bin")}), cli::kExitOk) << err_.str();
    EXPECT_EQ(mouse_->memory(), image);
    ASSERT_EQ(run({"read", "-o", path("out.bin")}), cli::kExitOk) << err_.str();
    EXPECT_EQ(config::loadProfile(path("out.bin"), config::DeviceImage{}).image, image);
    // A profile file is the full 2048-byte image.
    EXPECT_EQ(fs::file_size(path("out.bin")), 2048u);
}

TEST_F(CliTest, FilesThatAreNotProfilesNeverReachTheMouse) {
    writeRaw(path("zeros.bin"), std::vector<std::uint8_t>(2048, 0));
    // A file of zeros is refused before any report is sent, and the message names a file type
    // error.
    EXPECT_EQ(run({"write", path("zeros.bin")}), cli::kExitBadFile);
    EXPECT_NE(err_.str().find("file type error"), std::string::npos);
    // A file that does not exist ends with the same exit code as a file that is not a profile.
    EXPECT_EQ(run({"write", path("missing.bin")}), cli::kExitBadFile);
    EXPECT_EQ(run({"dump", path("zeros.bin")}), cli::kExitBadFile);
    // An empty report log together with unchanged memory shows that none of the three commands
    // reached the mouse.
    EXPECT_TRUE(mouse_->log().empty());
    EXPECT_EQ(mouse_->memory(), config::factoryImage(1));
}

TEST_F(CliTest, MouseTroubleEndsWithItsOwnExitCode) {
    struct Case {
        const char* what;
        void (*spoil)(device::VirtualMouse&);
        int code;
    };
    // Each case sets one entry of the mouse's faults() (or unplugs it) and expects the exit code
    // that belongs to that kind of trouble.
    const Case cases[] = {
        {"unplugged", [](device::VirtualMouse& m) { m.unplug(); }, cli::kExitNoMouse},
        {"other chip", [](device::VirtualMouse& m) { m.faults().chipModel = 0x75; }, cli::kExitRefused},
        {"no answer", [](device::VirtualMouse& m) { m.faults().refuseNext = 1000; }, cli::kExitFailure},
        {"lost writes", [](device::VirtualMouse& m) { m.faults().loseWrites = -1; }, cli::kExitWriteFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new mouse and a new transport for each case keep the fault set by one case from
        // carrying into the next.
        mouse_ = std::make_shared<device::VirtualMouse>(config::factoryImage(1));
        transport_ = device::VirtualTransport();
        transport_.addMouse(mouse_);
        c.spoil(*mouse_);
        // restore factory2 is used because it both identifies the mouse and writes to it, so every
        // fault above is met.
        EXPECT_EQ(run({"restore", "factory2"}), c.code);
        EXPECT_FALSE(err_.str().empty());
    }
}

// Stored ids the id check refuses lock a mouse out; a profile holding them is not written unless asked
// for, and a restore brings such a mouse back.
TEST_F(CliTest, RefusedIdsLockOutAndRestoreBringsBack) {
    auto locking = config::factoryImage(2);
    // Bytes 0x036 and 0x037 hold the stored ids; 0x12, 0x34 is a pair the id check refuses.
    locking[0x036] = 0x12;
    locking[0x037] = 0x34;
    ASSERT_TRUE(config::saveProfile(path("locking.bin"), locking));
    const auto before = mouse_->memory();
    // Without --force the write is refused as a bad file and the message names --force; memory
    // stays as it was.
    EXPECT_EQ(run({"write", path("locking.bin")}), cli::kExitBadFile);
    EXPECT_NE(err_.str().find("--force"), std::string::npos) << err_.str();
    EXPECT_EQ(mouse_->memory(), before);

    ASSERT_EQ(run({"write", "--force", path("locking.bin")}), cli::kExitOk) << err_.str();
    EXPECT_EQ(mouse_->memory(), locking);
    // Once the locking ids are stored, the mouse itself is refused. dump ends with kExitRefused
    // and points to restore factory1, and even a forced write cannot get through.
    EXPECT_EQ(run({"dump"}), cli::kExitRefused);
    EXPECT_NE(err_.str().find("restore factory1"), std::string::npos) << err_.str();
    EXPECT_EQ(run({"write", "--force", path("locking.bin")}), cli::kExitRefused);

    for (const char* choice : {"defaults", "factory1"}) {
        SCOPED_TRACE(choice);
        // The mouse is locked again before each choice, so each restore starts from the locked
        // state.
        mouse_->memory() = locking;
        ASSERT_EQ(run({"restore", choice}), cli::kExitOk) << err_.str();
        EXPECT_EQ(run({"dump"}), cli::kExitOk) << err_.str();
    }
    // The loop ends with factory1, so memory must then equal factory image 1 byte for byte.
    EXPECT_EQ(mouse_->memory(), config::factoryImage(1));
}

TEST_F(CliTest, RestoreChoices) {
    mouse_->memory()[0x07F] = 0x98;
    mouse_->memory()[0x07E] = 0x12;  // outside the sections: kept by the built-in defaults
    mouse_->memory()[0x200] = 0x34;  // a macro byte: cleared
    ASSERT_EQ(run({"restore", "defaults"}), cli::kExitOk) << err_.str();
    EXPECT_EQ(mouse_->memory()[0x002], 4);
    EXPECT_EQ(mouse_->memory()[0x07E], 0x12);
    EXPECT_EQ(mouse_->memory()[0x200], 0x00);
    ASSERT_EQ(run({"restore", "factory2"}), cli::kExitOk) << err_.str();
    EXPECT_EQ(mouse_->memory(), config::factoryImage(2));
    // Only the listed choices are accepted; factory4 or a missing choice is a usage error.
    EXPECT_EQ(run({"restore", "factory4"}), cli::kExitUsage);
    EXPECT_EQ(run({"restore"}), cli::kExitUsage);
}

TEST_F(CliTest, ListAndInfoExplainTheInterfaces) {
    // The added interface has another vendor id, so list must show it with that reason but not
    // choose it. The mouse's own interface stays virtual:0/1, marked with '*'.
    transport_.addInterface({{"keyboard", 0x046D, 0xC31C, 0x0110, 9, 0, "Keyboard"}, nullptr, true});
    ASSERT_EQ(run({"list"}), cli::kExitOk);
    EXPECT_NE(out_.str().find("* virtual:0/1"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("another vendor id"), std::string::npos);
    ASSERT_EQ(run({"info"}), cli::kExitOk) << err_.str();
    EXPECT_NE(out_.str().find("chip code 0x98 (supported)"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("Verdict:        accepted"), std::string::npos);
    // info must take the mouse back out of configuration mode before it ends.
    EXPECT_FALSE(mouse_->inConfiguration());
}

TEST_F(CliTest, ArgumentsAndHelp) {
    EXPECT_EQ(run({}), cli::kExitUsage);
    EXPECT_EQ(run({"frobnicate"}), cli::kExitUsage);
    EXPECT_EQ(run({"read"}), cli::kExitUsage);
    EXPECT_EQ(run({"write"}), cli::kExitUsage);
    // Every command's --help exits with success and prints a usage line that starts with the
    // global options and then the command word.
    for (const char* command : {"list", "info", "read", "write", "restore", "dump"}) {
        EXPECT_EQ(run({command, "--help"}), cli::kExitOk);
        EXPECT_NE(out_.str().find(std::string("kqm2710ctl [--virtual [--virtual-state FILE]] ") + command),
                  std::string::npos);
    }
    // Neither help nor a usage error may send a report to the mouse.
    EXPECT_TRUE(mouse_->log().empty());

    // Global options may come after the command word. They are removed, and the remaining words
    // keep their order in options.command.
    const auto options = cli::parseGlobalOptions({"dump", "--virtual", "--virtual-state", "s.bin", "x"});
    EXPECT_TRUE(options.virtualMouse);
    EXPECT_EQ(options.virtualState, "s.bin");
    EXPECT_EQ(options.command, (std::vector<std::string>{"dump", "x"}));
    // --virtual-state without --virtual is an error, and so is --virtual-state with no file after
    // it.
    EXPECT_FALSE(cli::parseGlobalOptions({"--virtual-state", "s.bin", "dump"}).error.empty());
    EXPECT_FALSE(cli::parseGlobalOptions({"--virtual", "--virtual-state"}).error.empty());
}

TEST_F(CliTest, VirtualStateFile) {
    // A state file that does not exist yet loads as factory image 1.
    EXPECT_EQ(cli::loadVirtualState(path("fresh.bin")).memory, config::factoryImage(1));
    auto memory = config::factoryImage(2);
    ASSERT_TRUE(cli::saveVirtualState(path("state.bin"), memory));
    const auto loaded = cli::loadVirtualState(path("state.bin"));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.memory, memory);
    writeRaw(path("short.bin"), std::vector<std::uint8_t>(100, 0));
    // A file of 100 bytes is too short to be a state and loads as not ok.
    EXPECT_FALSE(cli::loadVirtualState(path("short.bin")).ok());
}

TEST_F(CliTest, DumpNamesTheButtonsInTheChosenLanguage) {
    // --lang 3 gives the English key names and --lang 1 the other names checked below. 4, or
    // --lang with no number, is a usage error.
    ASSERT_EQ(run({"dump", "--lang", "3"}), cli::kExitOk) << err_.str();
    EXPECT_NE(out_.str().find("button 1: 010100  Left Key"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("button 5: 0C0101  AKM Fire"), std::string::npos);
    ASSERT_EQ(run({"dump", "--lang", "1"}), cli::kExitOk);
    EXPECT_NE(out_.str().find("button 1: 010100  \u5DE6\u952E"), std::string::npos);  // left button
    EXPECT_NE(out_.str().find("button 9: 0C0607  5.56mm"), std::string::npos);
    EXPECT_EQ(run({"dump", "--lang", "4"}), cli::kExitUsage);
    EXPECT_EQ(run({"dump", "--lang"}), cli::kExitUsage);
}

TEST_F(CliTest, DumpListsTheMacroSlotsWithTheirEvents) {
    // Slot 2 holds a named macro: press and release of the left button with a pause between.
    auto& memory = mouse_->memory();
    // Macro slots are 256 bytes each starting at 0x100, so 0x100 + 256 = 0x200 is slot 2. Its name
    // starts at slot+0 and its event record at slot+32.
    const std::size_t slot = 0x100 + 256;
    memory[slot + 1] = 'Q';  // UTF-16 big-endian "Q"
    const std::array<std::uint8_t, 8> record{0x01, 0x05, 0xA1, 0xFE, 0x06, 0x21, 0x00, 0x00};
    std::copy(record.begin(), record.end(), memory.begin() + static_cast<std::ptrdiff_t>(slot + 32));
    // Byte 6 of the record is the low byte of the sum of bytes 1 to 5, XORed with 0x5A. Worked
    // through: 0x05+0xA1+0xFE+0x06+0x21 = 0x1CB, low byte 0xCB, and 0xCB ^ 0x5A = 0x91.
    memory[slot + 32 + 6] = static_cast<std::uint8_t>(((0x05 + 0xA1 + 0xFE + 0x06 + 0x21) & 0xFF) ^ 0x5A);
    ASSERT_EQ(run({"dump"}), cli::kExitOk) << err_.str();
    const auto text = out_.str();
    // The dump shows the decoded name, the count of event bytes and the release behaviour, then
    // one line per event.
    EXPECT_NE(text.find("  2: \"Q\", 4 event bytes, stops on release"), std::string::npos) << text;
    EXPECT_NE(text.find("1 LeftKey CODE:00A1"), std::string::npos);
    EXPECT_NE(text.find("0 48"), std::string::npos);
    EXPECT_NE(text.find("  1: (empty)"), std::string::npos);
}

TEST_F(CliTest, LibraryListShowExportAndImport) {
    // No library file yet: the built-in default library is shown.
    ASSERT_EQ(run({"library", "list"}), cli::kExitOk) << err_.str();
    // With no library file under XDG_DATA_HOME, list falls back to the built-in library of 26
    // entries.
    EXPECT_NE(out_.str().find("the built-in default library (26 macros)"), std::string::npos) << out_.str();
    ASSERT_EQ(run({"library", "show", "0"}), cli::kExitOk);
    EXPECT_NE(out_.str().find("7 FD04"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("| Rep-Start  5"), std::string::npos);
    // Entries are numbered 0 to 25, so 26 is past the end and fails, while a word that is not a
    // number is a usage error.
    EXPECT_EQ(run({"library", "show", "26"}), cli::kExitFailure);
    EXPECT_EQ(run({"library", "show", "x"}), cli::kExitUsage);

    // Export one and all (the user's library file is created from the defaults on first change).
    ASSERT_EQ(run({"library", "export", "3", path("one")}), cli::kExitOk) << err_.str();
    // Export adds .bin to a name that has no extension, and one macro takes 256 bytes.
    EXPECT_EQ(fs::file_size(path("one.bin")), 256u);
    ASSERT_EQ(run({"library", "export", "all", path("all.bin")}), cli::kExitOk) << err_.str();
    // Exporting all gives 25600 bytes, which is 100 records of 256 bytes.
    EXPECT_EQ(fs::file_size(path("all.bin")), 25600u);

    // The exported macro is already there: importing it again is refused by name.
    EXPECT_EQ(run({"library", "import", path("one.bin")}), cli::kExitFailure);
    EXPECT_NE(err_.str().find("This macro already exists"), std::string::npos);
    writeRaw(path("empty.bin"), {});
    // An empty file is not a macro file and ends as a bad file, not as a failure.
    EXPECT_EQ(run({"library", "import", path("empty.bin")}), cli::kExitBadFile);

    // Import all replaces the library entry by entry: a one-macro file replaces entry 0 only.
    ASSERT_EQ(run({"library", "show", "3"}), cli::kExitOk);
    // Keeps the text from the first newline on, so the header line, which differs between entries,
    // is left out of the comparison.
    const std::string third = out_.str().substr(out_.str().find('\n'));
    ASSERT_EQ(run({"library", "import", "--all", path("one.bin")}), cli::kExitOk) << err_.str();
    // Import --all with a one-record file keeps the count at 26 and replaces entry 0 only.
    EXPECT_NE(out_.str().find("(26 macros)"), std::string::npos) << out_.str();
    ASSERT_EQ(run({"library", "show", "0"}), cli::kExitOk);
    EXPECT_EQ(out_.str().substr(out_.str().find('\n')), third);
    // Library commands never send a report to the mouse.
    EXPECT_TRUE(mouse_->log().empty());
}

// A damaged library is said, never written over: the first change keeps it aside and says where.
TEST_F(CliTest, DamagedLibraryIsSaidAndKeptAside) {
    // The export runs before the library is damaged, so one.bin holds a good macro to import.
    ASSERT_EQ(run({"library", "export", "3", path("one")}), cli::kExitOk) << err_.str();
    // This is where the tool reads the user's library, under the XDG_DATA_HOME set in SetUp.
    const auto library = dir_ / "data" / "kqm2710-editor" / "KQM2710-Macro.bin";
    fs::create_directories(library.parent_path());
    // The file has the size of a full library, 25600 bytes, but its content is reported as
    // damaged.
    std::vector<std::uint8_t> garbage(25600, 0xFF);
    writeRaw(library.string(), garbage);
    // The import still succeeds. The warnings go to the error stream.
    ASSERT_EQ(run({"library", "import", "--all", path("one.bin")}), cli::kExitOk) << err_.str();
    EXPECT_NE(err_.str().find("is damaged"), std::string::npos) << err_.str();
    const auto kept = err_.str().find("was kept as ");
    ASSERT_NE(kept, std::string::npos) << err_.str();
    // 12 is the length of "was kept as ", and the kept path runs from there up to the next ';'.
    const std::string aside = err_.str().substr(kept + 12, err_.str().find(';', kept) - kept - 12);
    std::ifstream in(aside, std::ios::binary);
    // The set-aside file holds exactly the damaged bytes, so nothing in it was rewritten.
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST_F(CliTest, GlobalOptionsForOneNodeAndTheReportLog) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> node;
        bool verbose;
        std::vector<std::string> command;
        bool error;
    };
    // --hidraw takes its node either as the next word or after '='. A missing or empty node is an
    // error, and --hidraw cannot be combined with --virtual.
    const Case cases[] = {
        {{"--hidraw", "/dev/hidraw3", "--verbose", "info"}, "/dev/hidraw3", true, {"info"}, false},
        {{"read", "--hidraw=/dev/kqm", "-o", "f.bin"}, "/dev/kqm", false, {"read", "-o", "f.bin"}, false},
        {{"dump", "--verbose"}, std::nullopt, true, {"dump"}, false},
        {{"info", "--hidraw"}, std::nullopt, false, {"info"}, true},
        {{"--hidraw="}, "", false, {}, true},
        {{"--hidraw", "/dev/hidraw3", "--virtual", "list"}, "/dev/hidraw3", false, {"list"}, true},
    };
    for (const auto& c : cases) {
        const auto options = cli::parseGlobalOptions(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(!options.error.empty(), c.error) << options.error;
        // When an error is expected, the parsed fields are not checked.
        if (c.error) continue;
        EXPECT_EQ(options.hidrawNode, c.node);
        EXPECT_EQ(options.verbose, c.verbose);
        EXPECT_EQ(options.command, c.command);
    }
    ASSERT_EQ(run({"--help"}), cli::kExitOk);
    // The top-level help must list both global options.
    for (const char* line : {"--hidraw PATH", "--verbose"}) EXPECT_NE(out_.str().find(line), std::string::npos) << line;
}

TEST_F(CliTest, ReportLinesInHex) {
    // The first frame is an outgoing request and the second an 8-byte reply.
    const std::vector<std::uint8_t> enter{0x04, 0x01, 0, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> reply{0x04, 0x03, 0xAA, 0x04, 0xFD, 0x00, 0x00, 0xCC};
    struct Case {
        bool sent;
        std::vector<std::uint8_t> bytes;
        int result;
        const char* line;
    };
    const Case cases[] = {
        {true, enter, 1, "> 04 01 00 00 00 00 00 00 (sent)"},
        {true, enter, 0, "> 04 01 00 00 00 00 00 00 (not sent)"},
        {false, reply, 8, "< 04 03 AA 04 FD 00 00 CC (8 bytes)"},
        {false, {reply.begin(), reply.begin() + 6}, 6, "< 04 03 AA 04 FD 00 (6 bytes)"},
        {false, {}, -1, "< (get failed)"},
    };
    // Sets are written with '>' and end in "(sent)" when the result is 1 or "(not sent)" when it
    // is 0. Gets are written with '<', followed by the bytes received and their count, or "(get
    // failed)" when the result is -1.
    for (const auto& c : cases) EXPECT_EQ(device::reportLine(c.sent, c.bytes, c.result), c.line);
}

// --verbose: every report of a session is one line on stderr, in the order the mouse saw them.
TEST_F(CliTest, VerboseLogsEveryReport) {
    std::ostringstream log;
    // The printer writes into a string stream instead of stderr, so the lines can be compared.
    logger_ = cli::reportPrinter(log);
    // Only the first get fails, which puts a "(get failed)" line into the log for this run.
    mouse_->faults().failGets = 1;  // the first reply fails once
    ASSERT_EQ(run({"info"}), cli::kExitOk) << err_.str();
    std::vector<std::string> lines;
    std::istringstream in(log.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // There is one printed line per frame in the mouse's log, failed gets included.
    ASSERT_EQ(lines.size(), mouse_->log().size());
    ASSERT_GE(lines.size(), 4u);
    // Traced: the first request is sent, its first reply fails, the next get returns 8 bytes, and
    // then the next request goes out.
    EXPECT_EQ(lines[0], "> 04 01 00 00 00 00 00 00 (sent)");
    EXPECT_EQ(lines[1], "< (get failed)");
    EXPECT_EQ(lines[2], "< 04 01 00 00 00 00 00 CC (8 bytes)");
    EXPECT_EQ(lines[3], "> 04 03 00 00 00 00 00 00 (sent)");
    // Each line's first character matches the kind of the frame at the same position, so the order
    // of the lines is the mouse's order.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool set = mouse_->log()[i].kind == device::LoggedFrame::Kind::Set;
        EXPECT_EQ(lines[i].front(), set ? '>' : '<') << i;
    }
}

// A node udev does not list has no release number: it is not checked, and says so; the mouse's own
// identity check still decides.
TEST_F(CliTest, UnknownReleaseNumberLeavesTheIdentityCheck) {
    // interfaces()[1] is the mouse's own interface, the one list marks as virtual:0/1.
    auto& config = transport_.interfaces()[1].info;
    config.version = 0;
    config.versionKnown = false;
    ASSERT_EQ(run({"list"}), cli::kExitOk);
    const auto text = out_.str();
    const auto chosen = text.find("* virtual:0/1 ");
    ASSERT_NE(chosen, std::string::npos) << text;
    // Only the chosen row's line, up to its newline, must say the version is unknown.
    EXPECT_NE(text.substr(chosen, text.find('\n', chosen) - chosen).find(" version unknown,"), std::string::npos)
        << text;
    // With the version unknown, info still succeeds, because the mouse's identity is accepted.
    EXPECT_EQ(run({"info"}), cli::kExitOk) << err_.str();
    mouse_->faults().chipModel = 0x75;
    // The chip code from the other-chip case is refused even though the version was not checked.
    EXPECT_EQ(run({"info"}), cli::kExitRefused);
    config.versionKnown = true;  // a known release number 0 is another release
    // A known release number of 0 no longer matches, so no mouse is found at all.
    EXPECT_EQ(run({"info"}), cli::kExitNoMouse);
}

#ifdef KQM2710CTL_PATH
// The tool itself, with real waits: a restore survives into the next run through the state file, and a
// file of zeros is refused with a non-zero exit code.
TEST_F(CliTest, ToolKeepsTheVirtualMouseBetweenRuns) {
    const std::string tool = KQM2710CTL_PATH;
    const std::string state = path("state.bin");
    const auto sh = [&](const std::string& args) {
        // Paths are single-quoted for the shell, and both output streams go to out.txt.
        const int status = std::system(
            (tool + " --virtual --virtual-state '" + state + "' " + args + " > '" + path("out.txt") + "' 2>&1")
                .c_str());
        // std::system returns a wait status; WEXITSTATUS takes the program's exit code from it.
        return WEXITSTATUS(status);
    };
    EXPECT_EQ(sh("restore factory2"), cli::kExitOk);
    // This second run starts from the state file the first one wrote, so it sees factory image 2.
    EXPECT_EQ(sh("dump"), cli::kExitOk);
    std::ifstream in(path("out.txt"));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Key mode: 2 (game)"), std::string::npos) << text;
    writeRaw(path("zeros.bin"), std::vector<std::uint8_t>(2048, 0));
    EXPECT_EQ(sh("write '" + path("zeros.bin") + "'"), cli::kExitBadFile);
}

// Two runs on one virtual mouse: the second waits for the first's whole write and then sees its result;
// a second that may not wait long enough touches nothing.
TEST_F(CliTest, TwoRunsOnOneVirtualMouseNeverInterleave) {
    const std::string tool = KQM2710CTL_PATH;
    const std::string state = path("state.bin");
    const auto sh = [&](const std::string& args, const std::string& outName) {
        const int status = std::system(
            (tool + " --virtual --virtual-state '" + state + "' " + args + " > '" + path(outName.c_str()) + "' 2>&1")
                .c_str());
        // A child that did not exit normally gives -1, so it cannot pass for any exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto text = [&](const char* name) {
        std::ifstream in(path(name));
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    // writer is set by the thread and read only after join, so the read never races the write.
    int writer = -1;
    std::thread first([&] { writer = sh("restore factory2", "first.txt"); });
    // The pause lets the second run start while the first one's restore is still writing.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the restore is under way (it takes seconds)
    // The second run waits for the first one's hold on the mouse, then reads.
    const int reader = sh("get keymode", "second.txt");
    first.join();
    EXPECT_EQ(writer, cli::kExitOk) << text("first.txt");
    EXPECT_EQ(reader, cli::kExitOk) << text("second.txt");
    // The second run names the program holding the mouse while it waits.
    EXPECT_NE(text("second.txt").find("in use by another program (kqm2710ctl, process "), std::string::npos)
        << text("second.txt");
    // Seeing game, the key mode of factory image 2, shows the read came after the whole restore.
    EXPECT_NE(text("second.txt").find("game"), std::string::npos) << text("second.txt");
}
#endif
