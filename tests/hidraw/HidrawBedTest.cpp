// The shipped code paths (hidapi's hidraw backend, HidapiTransport, MouseLink and the tool's commands)
// against fake hidraw devices: the mouse, interfaces that look like it and are not, and a keyboard.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include "cli/Commands.h"
#include "config/FactoryImages.h"
#include "device/DeviceIds.h"
#include "device/MouseLink.h"
#include "device/Sleeper.h"
#include "device/hid/HidapiTransport.h"
#include "device/hid/HidrawNode.h"
#include "hidraw/HidrawBed.h"

using namespace kqm;
namespace fs = std::filesystem;

namespace {

/// The configuration collection of report id 4 with 16 data bytes: 17 with the id, not the mouse's 8.
const std::vector<std::uint8_t> kLongConfigDescriptor{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85,
                                                      0x04, 0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,
                                                      0x75, 0x08, 0x95, 0x10, 0xB1, 0x02, 0xC0};

// Whole file as bytes; a missing or unreadable file gives an empty vector.
std::vector<std::uint8_t> fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lets std::array memory images be compared with file contents and other byte vectors.
std::vector<std::uint8_t> bytesOf(const std::array<std::uint8_t, device::VirtualMouse::kMemorySize>& memory) {
    return {memory.begin(), memory.end()};
}

/// The text of the line of `text` that contains `needle`, empty when none does.
std::string lineWith(const std::string& text, const std::string& needle) {
    const auto at = text.find(needle);
    if (at == std::string::npos) return {};
    // Searches back from the match for the previous newline. In "a\nbc x\nd" with needle "x", at
    // is 4, begin 1 and from 2, so the result is "bc x". With no newline after the match, npos -
    // from exceeds the length and the rest of the text is taken.
    const auto begin = text.rfind('\n', at);
    const auto from = begin == std::string::npos ? 0 : begin + 1;
    return text.substr(from, text.find('\n', at) - from);
}

// Each test gets a fresh fixture and so a fresh bed, with the five nodes below added in a fixed
// order. Both decoys share one VirtualMouse, so any traffic to either shows in its log.
class HidrawBedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed_.active()) << "the bed is invisible: run under umockdev-wrapper (ctest does)";
        // A directory per process and test name holds the files the commands write; it is wiped
        // before use.
        dir_ = fs::temp_directory_path() / ("kqm-hidraw-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);  // the tool's backups, for its children too
        const auto& ids = device::kMouseIds;
        // The mouse: a boot mouse interface and the configuration interface, whose report id 4 collection
        // shares the node with a collection of longer feature reports.
        const auto mouse = bed_.addUsbDevice({ids.vendorId,
                                              ids.productId,
                                              ids.version,
                                              "KQM",
                                              "KQM2710 Gaming Mouse",
                                              {{testbed::descriptorFile("boot-mouse.bin"), nullptr},
                                               {testbed::descriptorFile("gaming-mouse-shared.bin"), mouse_}}});
        // Nodes come back in interface order: the boot mouse node first, the configuration node
        // second.
        pointer_ = mouse[0];
        config_ = mouse[1];
        // Decoys: the same ids with another release number (with a mouse that would answer), the same ids
        // with feature reports of another length, and a keyboard with several collections.
        otherRelease_ = bed_.addUsbDevice({ids.vendorId,
                                           ids.productId,
                                           static_cast<std::uint16_t>(ids.version + 1),
                                           "KQM",
                                           "KQM2710 Gaming Mouse",
                                           {{testbed::descriptorFile("gaming-mouse-config.bin"), decoyMouse_}}})[0];
        // Same ids and release as the mouse, but with the report id 4 collection of
        // kLongConfigDescriptor.
        otherLength_ = bed_.addUsbDevice({ids.vendorId,
                                          ids.productId,
                                          ids.version,
                                          "KQM",
                                          "KQM2710 Gaming Mouse",
                                          {{kLongConfigDescriptor, decoyMouse_}}})[0];
        // Another vendor's device with several collections on one node; the search still opens it.
        keyboard_ = bed_.addUsbDevice({0x046D,
                                       0xC31C,
                                       0x6400,
                                       "Keys",
                                       "USB Keyboard",
                                       {{testbed::descriptorFile("keyboard-collections.bin"), nullptr}}})[0];
    }
    // Only the scratch directory is removed here; the bed goes with the fixture.
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::vector<std::string>& args, device::HidTransport& transport) {
        // Emptied before every run, so out_ and err_ hold only the latest command's text.
        out_.str({});
        err_.str({});
        cli::CliEnvironment env{transport, sleeper_, out_, err_, false, {}};
        return cli::runCommand(args, env);
    }
    int run(const std::vector<std::string>& args) {
        // A fresh transport per run, so each command enumerates the bed as it stands at that
        // moment.
        device::HidapiTransport transport;
        return run(args, transport);
    }
    [[nodiscard]] std::string file(const char* name) const { return (dir_ / name).string(); }

    testbed::HidrawBed bed_;
    // The node specs in the bed hold these same shared pointers, so changes through either are
    // seen by both.
    std::shared_ptr<device::VirtualMouse> mouse_ = std::make_shared<device::VirtualMouse>(config::factoryImage(1));
    std::shared_ptr<device::VirtualMouse> decoyMouse_ = std::make_shared<device::VirtualMouse>(config::factoryImage(3));
    std::string pointer_, config_, otherRelease_, otherLength_, keyboard_;
    fs::path dir_;
    device::CountingSleeper sleeper_;
    std::ostringstream out_, err_;
};

}  // namespace

TEST_F(HidrawBedTest, ListChoosesTheMouseAndSaysWhyNotTheOthers) {
    ASSERT_EQ(run({"list"}), cli::kExitOk) << err_.str();
    const auto text = out_.str();
    // One expected row per node: its mark, facts its line must contain, and the verdict printed on
    // the line after it.
    struct Row {
        std::string node;
        const char* marked;
        const char* facts;
        device::InterfaceVerdict verdict;
    };
    using enum device::InterfaceVerdict;
    const Row rows[] = {
        {pointer_, "  ", "interface 0, feature reports 0 bytes", OtherReportLength},
        {config_, "* ", "interface 1, feature reports 8 bytes", Match},
        {otherRelease_, "  ", "version 0x0105, interface 0, feature reports 8 bytes", OtherVersion},
        {otherLength_, "  ", "interface 0, feature reports 17 bytes", OtherReportLength},
        {keyboard_, "  ", "interface 0, feature reports 64 bytes", OtherVendor},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.node);
        // The node path followed by two spaces picks out that node's own row, not a line that
        // merely mentions the path.
        const auto line = lineWith(text, row.node + "  ");
        ASSERT_FALSE(line.empty()) << text;
        // The first two characters are "* " on the chosen interface and two spaces on every other
        // row.
        EXPECT_EQ(line.substr(0, 2), row.marked);
        EXPECT_NE(line.find(row.facts), std::string::npos) << line;
        // The verdict line starts right after the row and its newline, indented by four spaces.
        const auto verdictAt = text.find(line) + line.size() + 1;
        EXPECT_EQ(text.substr(verdictAt, text.find('\n', verdictAt) - verdictAt),
                  "    " + std::string(device::describe(row.verdict)));
    }
    // One row per node, though hidapi lists a node once per top-level collection.
    std::istringstream lines(text);
    int nodes = 0;
    // A node row has its path at column 2, after the two-character mark.
    for (std::string line; std::getline(lines, line);) nodes += line.find("/dev/hidraw") == 2 ? 1 : 0;
    EXPECT_EQ(nodes, 5);
    // Listing must send the mouse nothing its log records.
    EXPECT_TRUE(mouse_->log().empty());
}

TEST_F(HidrawBedTest, InfoAndReadGoThroughTheConfigurationNode) {
    auto& memory = mouse_->memory();
    memory = config::factoryImage(2);
    // Bytes from 0x700 on become i*7 cut to 8 bits (0x700 gives 0x00, 0x701 gives 0x07), so the
    // read file must match this very memory.
    for (std::size_t i = 0x700; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_EQ(run({"info"}), cli::kExitOk) << err_.str();
    // Info names the configuration node, not the boot mouse node of the same device.
    EXPECT_EQ(lineWith(out_.str(), "Interface:"), "Interface:      " + config_);
    EXPECT_NE(out_.str().find("Verdict:        accepted"), std::string::npos) << out_.str();

    ASSERT_EQ(run({"read", "-o", file("mouse.bin")}), cli::kExitOk) << err_.str();
    EXPECT_EQ(fileBytes(file("mouse.bin")), bytesOf(memory));
    // Neither decoy was talked to.
    EXPECT_TRUE(decoyMouse_->log().empty());
    EXPECT_GT(bed_.ioctlCount(keyboard_), 0);  // looked at during the search
}

TEST_F(HidrawBedTest, WritesAndRestoresAreVerified) {
    // Factory image 3 with two bytes changed, saved to in.bin as the write's input.
    auto profile = config::factoryImage(3);
    profile[0x123] = 0x77;
    profile[0x7FE] = 0x66;
    std::ofstream(file("in.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(profile.data()), static_cast<std::streamsize>(profile.size()));
    struct Case {
        std::vector<std::string> args;
        std::vector<std::uint8_t> memory;
        const char* said;
    };
    const Case cases[] = {
        {{"write", file("in.bin")}, {profile.begin(), profile.end()}, "into the mouse and verified it"},
        {{"restore", "factory2"}, bytesOf(config::factoryImage(2)), "Restored factory2 and verified it"},
    };
    // Cases run in order on the same mouse, so the restore follows the write; each is checked
    // against the mouse's memory afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        ASSERT_EQ(run(c.args), cli::kExitOk) << err_.str();
        EXPECT_EQ(bytesOf(mouse_->memory()), c.memory);
        EXPECT_NE(out_.str().find(c.said), std::string::npos) << out_.str();
    }
    EXPECT_TRUE(decoyMouse_->log().empty());
}

// What goes wrong on the wire ends with a non-zero exit and words for it, and a read that did not finish
// leaves no file; a mouse that is slow to finish its commands is waited for.
TEST_F(HidrawBedTest, TroubleOnTheWire) {
    // A clean read first, to count the frames a whole read takes; the write case sets its unplug
    // point from that count.
    ASSERT_EQ(run({"read", "-o", file("first.bin")}), cli::kExitOk) << err_.str();
    const int framesOfARead = static_cast<int>(mouse_->log().size());
    const auto before = bytesOf(config::factoryImage(1));
    std::ofstream(file("in.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(config::factoryImage(2).data()), 2048);
    struct Case {
        const char* what;
        std::function<void(device::VirtualMouse&)> spoil;
        std::vector<std::string> args;
        int code;
        const char* said;
    };
    // Each case sets a fault switch of the mouse and gives the command, the expected exit code,
    // and words that must appear on the stream that code uses.
    const Case cases[] = {
        {"unplugged in the middle of a read",
         [](auto& m) { m.faults().unplugAfterFrames = 200; },
         {"read", "-o", file("out.bin")},
         cli::kExitFailure,
         "Reading the mouse failed"},
        {"unplugged in the middle of a write",
         [&](auto& m) { m.faults().unplugAfterFrames = framesOfARead + 300; },
         {"write", file("in.bin")},
         cli::kExitWriteFailed,
         "the mouse may hold a mix of old and new settings"},
        {"refuses every command",
         [](auto& m) { m.faults().refuseNext = 1000; },
         {"read", "-o", file("out.bin")},
         cli::kExitFailure,
         "did not answer the identity request"},
        {"stalls every reply",
         [](auto& m) { m.faults().failGets = 100000; },
         {"read", "-o", file("out.bin")},
         cli::kExitFailure,
         "did not answer the identity request"},
        {"short replies",
         [](auto& m) { m.faults().shortGets = 100000; },
         {"read", "-o", file("out.bin")},
         cli::kExitFailure,
         "did not answer the identity request"},
        {"slow to finish",
         [](auto& m) { m.faults().unfinishedGets = 2; },
         {"read", "-o", file("out.bin")},
         cli::kExitOk,
         "Read the mouse into"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *mouse_ = device::VirtualMouse(config::factoryImage(1));
        c.spoil(*mouse_);
        // Removed before each run, so afterwards the file exists exactly when this run succeeded.
        fs::remove(file("out.bin"));
        EXPECT_EQ(run(c.args), c.code);
        // Success is reported on standard output, failures on standard error.
        const auto said = (c.code == cli::kExitOk ? out_ : err_).str();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(fs::exists(file("out.bin")), c.code == cli::kExitOk);
        if (c.code == cli::kExitOk) {
            // The slow-to-finish read must still give factory image 1 unchanged.
            EXPECT_EQ(fileBytes(file("out.bin")), before);
        }
    }
}

// --hidraw: one node, no search. Ids are still checked; a node udev does not list describes itself.
TEST_F(HidrawBedTest, OneNamedNode) {
    // A node with no sysfs entries at all, answered by its own mouse.
    auto bare = std::make_shared<device::VirtualMouse>(config::factoryImage(2));
    const auto& ids = device::kMouseIds;
    const auto bareNode = bed_.addBareNode(ids.vendorId, ids.productId, "KQM2710 Gaming Mouse",
                                           {testbed::descriptorFile("gaming-mouse-config.bin"), bare});
    auto unlisted = std::make_shared<device::VirtualMouse>(config::factoryImage(3));
    // A node udev lists, whose report descriptor only its ioctls give.
    const auto noSysfsDescriptor = bed_.addUsbDevice(
        {ids.vendorId,
         ids.productId,
         ids.version,
         "KQM",
         "KQM2710 Gaming Mouse",
         {{testbed::descriptorFile("gaming-mouse-shared.bin"), unlisted, /*descriptorInSysfs=*/false}}})[0];
    // A udev-style alias; given "/dev/kqm-mouse", the tool must end up on config_.
    bed_.addLink("/dev/kqm-mouse", config_);
    struct Case {
        std::string given;
        std::string node;  ///< the path the tool uses
        std::shared_ptr<device::VirtualMouse> mouse;
        const char* listed;  ///< in the node's row of `list`
    };
    const Case cases[] = {
        {config_, config_, mouse_, "version 0x0104, interface 1, feature reports 8 bytes"},
        {"/dev/kqm-mouse", config_, mouse_, "version 0x0104, interface 1, feature reports 8 bytes"},
        {bareNode, bareNode, bare, "version unknown, interface -1, feature reports 8 bytes, \"KQM2710 Gaming Mouse\""},
        {noSysfsDescriptor, noSysfsDescriptor, unlisted, "version 0x0104, interface 0, feature reports 8 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // The named-node transport is reused for both list and read, so both go only to the given
        // path.
        device::HidrawNodeTransport transport(c.given);
        ASSERT_EQ(run({"list"}, transport), cli::kExitOk);
        // The row is keyed by the path the tool uses, which for the link is config_.
        const auto row = lineWith(out_.str(), c.node + "  ");
        EXPECT_EQ(row.substr(0, 2), "* ") << out_.str();
        EXPECT_NE(row.find(c.listed), std::string::npos) << row;
        // Counts taken before the read; if they are unchanged afterwards, the read opened no other
        // node.
        const int othersAsked = bed_.ioctlCount(keyboard_) + bed_.ioctlCount(otherLength_);
        ASSERT_EQ(run({"read", "-o", file("node.bin")}, transport), cli::kExitOk) << err_.str();
        EXPECT_EQ(fileBytes(file("node.bin")), bytesOf(c.mouse->memory()));
        EXPECT_EQ(bed_.ioctlCount(keyboard_) + bed_.ioctlCount(otherLength_), othersAsked);
    }
    // The node of the other release number is named, and still refused for it.
    device::HidrawNodeTransport other(otherRelease_);
    // Naming the node does not skip the id checks: the other release number still gives
    // kExitNoMouse.
    EXPECT_EQ(run({"info"}, other), cli::kExitNoMouse);
    ASSERT_EQ(run({"list"}, other), cli::kExitOk);
    EXPECT_NE(out_.str().find("another release number"), std::string::npos) << out_.str();
    EXPECT_TRUE(decoyMouse_->log().empty());
}

TEST_F(HidrawBedTest, APulledOutMouseIsGone) {
    ASSERT_EQ(run({"info"}), cli::kExitOk) << err_.str();
    // Pulls out the whole mouse device, both of its nodes.
    bed_.unplug(config_);
    device::HidapiTransport transport;
    const auto interfaces = transport.enumerate();
    // Five nodes minus the mouse's two leaves the two decoys and the keyboard.
    EXPECT_EQ(interfaces.size(), 3u);
    for (const auto& i : interfaces) EXPECT_NE(i.path, config_);
    EXPECT_EQ(run({"info"}, transport), cli::kExitNoMouse);
    device::HidrawNodeTransport named(config_);
    // A transport named on a node that is gone finds nothing.
    EXPECT_TRUE(named.enumerate().empty());
}

#ifdef KQM2710CTL_PATH
// The tool itself as a child process in the bed, with its real waits.
TEST_F(HidrawBedTest, TheTool) {
    const auto& ids = device::kMouseIds;
    // Added before the child starts; child processes inherit the bed, so the tool sees this node
    // too.
    const auto bareNode = bed_.addBareNode(ids.vendorId, ids.productId, "KQM2710 Gaming Mouse",
                                           {testbed::descriptorFile("gaming-mouse-config.bin"), mouse_});
    struct Case {
        const char* what;
        std::string args;
        int unplugAfterFrames;
        int code;
        std::vector<std::string> out;
        std::vector<std::string> err;
    };
    // Each case gives the tool's arguments, the mouse's unplugAfterFrames setting, the exit code,
    // and texts each output stream must contain.
    const Case cases[] = {
        {"list", "list", -1, cli::kExitOk, {"* " + config_ + "  "}, {}},
        {"verbose info of a named node",
         "--verbose --hidraw " + config_ + " info",
         -1,
         cli::kExitOk,
         {"Verdict:        accepted"},
         {"> 04 01 00 00 00 00 00 00 (sent)\n< 04 01 00 00 00 00 00 CC (8 bytes)\n> 04 03 00 00 00 00 00 00 (sent)\n"}},
        {"a node udev does not list",
         "--hidraw " + bareNode + " info",
         -1,
         cli::kExitOk,
         {"Interface:      " + bareNode},
         {"udev does not list " + bareNode}},
        {"a node that is not there", "--hidraw /dev/hidraw77 info", -1, cli::kExitNoMouse, {}, {"no such device node"}},
        {"unplugged in the middle of a read",
         "read -o '" + file("out.bin") + "'",
         120,
         cli::kExitFailure,
         {},
         {"Reading the mouse failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *mouse_ = device::VirtualMouse(config::factoryImage(1));
        // Each case starts from a fresh factory-1 mouse with its own unplug point.
        mouse_->faults().unplugAfterFrames = c.unplugAfterFrames;
        // The tool runs through the shell, with its output streams redirected to files that are
        // read back afterwards.
        const int status = std::system(
            (std::string(KQM2710CTL_PATH) + " " + c.args + " > '" + file("out.txt") + "' 2> '" + file("err.txt") + "'")
                .c_str());
        // A crash or a signal fails here, before the exit code is compared.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code);
        const auto out = fileBytes(file("out.txt"));
        const auto err = fileBytes(file("err.txt"));
        const std::string outText(out.begin(), out.end()), errText(err.begin(), err.end());
        for (const auto& text : c.out) EXPECT_NE(outText.find(text), std::string::npos) << outText;
        for (const auto& text : c.err) EXPECT_NE(errText.find(text), std::string::npos) << errText;
        // No case leaves out.bin behind, the read cut short by the unplug included.
        EXPECT_FALSE(fs::exists(file("out.bin")));
    }
}

// Two programs on one mouse: a read while another run writes waits for the whole write, so the file
// holds what the mouse holds afterwards, never a mix of the two transfers.
TEST_F(HidrawBedTest, TwoToolsOnOneMouseTakeTurns) {
    auto profile = config::factoryImage(2);
    std::ofstream(file("profile.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(profile.data()), static_cast<std::streamsize>(profile.size()));
    // Runs the tool with both output streams in one log and returns its exit code, or -1 when it
    // did not exit normally.
    const auto sh = [&](const std::string& args, const char* log) {
        const int status =
            std::system((std::string(KQM2710CTL_PATH) + " " + args + " > '" + file(log) + "' 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto text = [&](const char* name) {
        const auto bytes = fileBytes(file(name));
        return std::string(bytes.begin(), bytes.end());
    };
    int writer = -1;
    // The writer runs on its own thread; `writer` is read only after join.
    std::thread first([&] { writer = sh("write --no-backup '" + file("profile.bin") + "'", "first.txt"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the write is under way (it takes seconds)
    const int reader = sh("read -o '" + file("read.bin") + "'", "second.txt");
    first.join();
    EXPECT_EQ(writer, cli::kExitOk) << text("first.txt");
    EXPECT_EQ(reader, cli::kExitOk) << text("second.txt");
    // The reader must report that the mouse was in use by the other run.
    EXPECT_NE(text("second.txt").find("in use by another program (kqm2710ctl, process "), std::string::npos)
        << text("second.txt");
    // The read file holds the profile just written, so the read started only after the whole
    // write.
    EXPECT_EQ(fileBytes(file("read.bin")), std::vector<std::uint8_t>(profile.begin(), profile.end()));
    EXPECT_EQ(mouse_->memory(), profile);
    EXPECT_FALSE(mouse_->inConfiguration());
}
#endif
