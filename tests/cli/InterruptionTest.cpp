// Interrupt signals during a session with the mouse: a read stops at once and writes no file; the first
// signal during a write lets it finish with its verification; the second abandons it before its next
// chunk. Every case leaves configuration mode and exits with 128 + the signal's number. The signals are
// real (raise() from the report log at a chosen chunk) and reach the tool's own handlers.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <map>
#include <thread>

#include "ChildTool.h"
#include "ToolFixture.h"
#include "cli/Interruption.h"
#include "config/ProfileFile.h"

using namespace kqm;
namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kLeave = 0x02, kReadChunk = 0x05, kWriteChunk = 0x07;

/// A signal raised right after the nth request of a command went to the mouse.
struct PlannedSignal {
    std::uint8_t command;
    int nth;
    int signal;
};

enum class Memory { Untouched, New, Mix };

class Interrupted : public test::ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        old_ = mouse_->memory();
        new_ = old_;
        std::fill(new_.begin() + 0x100, new_.begin() + 0x500, std::uint8_t{0x5A});  // the macro area
        ASSERT_TRUE(config::saveProfile(path("new.bin"), new_));
    }

    /// Runs a command with the tool's signal handlers, raising `plan`'s signals as the mouse is talked to;
    /// `said` gets what the handlers said at once.
    int runInterrupted(const std::vector<std::string>& args, const std::vector<PlannedSignal>& plan) {
        std::array<int, 2> fds{};
        EXPECT_EQ(::pipe2(fds.data(), O_NONBLOCK | O_CLOEXEC), 0);
        std::map<std::uint8_t, int> seen;
        out_.str({});
        err_.str({});
        std::istringstream in;
        {
            cli::Interruption interruption(fds[1]);
            const cli::InterruptionHandlers handlers(interruption);
            cli::CliEnvironment env{transport_, sleeper_, out_, err_, false, {}, {}, &in, &interruption};
            env.reportLogger = [&](bool sent, std::span<const std::uint8_t> report, int) {
                if (!sent || report.size() < 2) return;
                const int count = ++seen[report[1]];
                for (const auto& s : plan) {
                    if (s.command == report[1] && s.nth == count) std::raise(s.signal);
                }
            };
            code_ = cli::runCommand(args, env);
        }
        ::close(fds[1]);
        said_.clear();
        std::array<char, 512> buffer{};
        for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;)
            said_.append(buffer.data(), std::size_t(n));
        ::close(fds[0]);
        writeChunks_ = seen[kWriteChunk];
        readChunks_ = seen[kReadChunk];
        return code_;
    }

    config::DeviceImage old_{}, new_{};
    int code_ = -1;
    std::string said_;
    int writeChunks_ = 0, readChunks_ = 0;
};

}  // namespace

TEST_F(Interrupted, StopsOrFinishesAndAlwaysLeavesConfigurationMode) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<PlannedSignal> plan;
        int code;
        std::vector<const char*> says;  ///< on stderr, or said at once by the handler
        Memory memory;
    };
    const std::string readFile = (dir_ / "read.bin").string();
    const std::string profile = (dir_ / "new.bin").string();
    const Case cases[] = {
        {"read",
         {"read", "-o", readFile},
         {{kReadChunk, 100, SIGINT}},
         130,
         {"interrupted by SIGINT; the read was stopped; nothing was written."},
         Memory::Untouched},
        {"the read before a write",
         {"write", profile},
         {{kReadChunk, 100, SIGTERM}},
         143,
         {"interrupted by SIGTERM; the read was stopped; nothing was written."},
         Memory::Untouched},
        {"write, one signal",
         {"write", profile},
         {{kWriteChunk, 50, SIGINT}},
         130,
         {"the write goes on to its end and its verification", "Interrupt again to abandon it",
          "interrupted by SIGINT; it came during the write, which was completed and verified first."},
         Memory::New},
        {"write, two signals",
         {"write", profile},
         {{kWriteChunk, 50, SIGHUP}, {kWriteChunk, 100, SIGINT}},
         129,
         {"abandoning the write before its next chunk", "interrupted after 600 of 2048 bytes",
          "the mouse may hold a mix of old and new settings", "restore factory1",
          "interrupted by SIGHUP; the write was abandoned at the second signal."},
         Memory::Mix},
        {"write, one signal in its verification",
         {"write", profile},
         {{kWriteChunk, 342, SIGINT}},
         130,
         {"which was completed and verified first."},
         Memory::New},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mouse_->memory() = old_;
        fs::remove(readFile);
        EXPECT_EQ(runInterrupted(c.args, c.plan), c.code) << err();
        for (const char* phrase : c.says) EXPECT_NE((err() + said_).find(phrase), std::string::npos) << phrase;
        EXPECT_FALSE(fs::exists(readFile));
        EXPECT_EQ(out().find("Wrote"), std::string::npos) << out();
        switch (c.memory) {
            case Memory::Untouched:
                EXPECT_EQ(mouse_->memory(), old_);
                EXPECT_EQ(writeChunks_, 0);
                EXPECT_EQ(readChunks_, 100) << "the read went on";
                break;
            case Memory::New: EXPECT_EQ(mouse_->memory(), new_); break;
            case Memory::Mix:
                EXPECT_EQ(writeChunks_, 100) << "the write went on";
                EXPECT_EQ(mouse_->memory()[0x100], 0x5A);
                EXPECT_EQ(mouse_->memory()[0x4FF], old_[0x4FF]);
                break;
        }
        EXPECT_FALSE(mouse_->inConfiguration());
        ASSERT_FALSE(mouse_->sentFrames().empty());
        EXPECT_EQ(mouse_->sentFrames().back()[1], kLeave);
    }
}

// `set` writes only the first 256 bytes: a signal during that write lets it finish too.
TEST_F(Interrupted, SetFinishesItsWrite) {
    EXPECT_EQ(runInterrupted({"set", "keymode", "game"}, {{kWriteChunk, 5, SIGINT}}), 130) << err();
    EXPECT_NE(err().find("completed and verified first"), std::string::npos) << err();
    ASSERT_EQ(run({"get", "keymode"}), cli::kExitOk) << err();
    EXPECT_EQ(out(), "game\n");
}

// Before a session with the mouse, a signal ends the program as it would without the handlers; after
// them, the signals' dispositions are what they were.
TEST(InterruptionHandlers, EndTheProgramBeforeASessionAndRestoreTheDispositions) {
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    EXPECT_EXIT(
        {
            cli::Interruption interruption(-1);
            const cli::InterruptionHandlers handlers(interruption);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    {
        cli::Interruption interruption(-1);
        const cli::InterruptionHandlers handlers(interruption);
        interruption.setPhase(cli::TransferPhase::Reading);
        std::raise(SIGTERM);
        EXPECT_EQ(interruption.count(), 1);
        EXPECT_EQ(interruption.exitCode(), 128 + SIGTERM);
        EXPECT_TRUE(interruption.stopTransfer());
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

#ifdef KQM2710CTL_PATH
namespace {

/// Waits until the child's stderr holds `lines` report lines starting with `prefix`; false when it ended
/// or never got there.
bool waitForReports(const test::ChildTool& child, const std::string& prefix, int lines) {
    for (int tries = 0; tries < 3000; ++tries) {
        const std::string err = child.errorSoFar();
        int found = 0;
        for (std::size_t at = err.find(prefix); at != std::string::npos; at = err.find(prefix, at + 1)) ++found;
        if (found >= lines) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

// The tool as its own process, with its real waits: Ctrl+C during `write` (seen by its report lines on
// stderr) finishes the write; a second one abandons it; one during the read before it writes nothing.
TEST_F(Interrupted, ProgramFinishesOrAbandonsItsWrite) {
    const std::string state = path("state.bin");
    const std::vector<std::string> args{"--virtual", "--virtual-state", state, "--verbose", "write", path("new.bin")};
    const auto stateBytes = [&] {
        config::DeviceImage image{};
        std::ifstream(state, std::ios::binary).read(reinterpret_cast<char*>(image.data()), image.size());
        return image;
    };
    {
        SCOPED_TRACE("one signal");
        test::ChildTool child(KQM2710CTL_PATH, args, dir_);
        ASSERT_TRUE(waitForReports(child, "> 04 07", 1));
        ASSERT_TRUE(child.signal(SIGINT));
        const auto r = child.wait();
        EXPECT_EQ(r.code, 130) << r.err;
        EXPECT_NE(r.err.find("the write goes on to its end"), std::string::npos);
        EXPECT_NE(r.err.find("completed and verified first"), std::string::npos);
        EXPECT_EQ(stateBytes(), new_);
    }
    fs::remove(state);
    {
        SCOPED_TRACE("two signals");
        test::ChildTool child(KQM2710CTL_PATH, args, dir_);
        ASSERT_TRUE(waitForReports(child, "> 04 07", 1));
        ASSERT_TRUE(child.signal(SIGINT));
        ASSERT_TRUE(waitForReports(child, "> 04 07", 60));
        ASSERT_TRUE(child.signal(SIGINT));
        const auto r = child.wait();
        EXPECT_EQ(r.code, 130) << r.err;
        EXPECT_NE(r.err.find("may hold a mix of old and new settings"), std::string::npos) << r.err;
        const auto held = stateBytes();
        EXPECT_EQ(held[0x100], 0x5A);
        EXPECT_EQ(held[0x4FF], old_[0x4FF]);
        EXPECT_EQ(r.err.substr(r.err.rfind("> 04 ")).substr(0, 8), "> 04 02 ") << "the last command is leave";
    }
    fs::remove(state);
    {
        SCOPED_TRACE("during the read first");
        test::ChildTool child(KQM2710CTL_PATH, args, dir_);
        ASSERT_TRUE(waitForReports(child, "> 04 05", 20));
        ASSERT_TRUE(child.signal(SIGTERM));
        const auto r = child.wait();
        EXPECT_EQ(r.code, 143) << r.err;
        EXPECT_NE(r.err.find("the read was stopped; nothing was written"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("> 04 07"), std::string::npos);
        EXPECT_FALSE(fs::exists(state));
    }
}
#endif
