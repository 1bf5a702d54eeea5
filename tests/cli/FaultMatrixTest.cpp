// What kqm2710ctl says and leaves behind when the mouse misbehaves during a read, a profile write or a
// restore: a failed exchange anywhere is a failed command, a failed read never becomes a file or the base
// of a write, and a write says what the mouse may hold now.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "cli/Commands.h"
#include "config/FactoryImages.h"
#include "config/ProfileFile.h"
#include "device/VirtualTransport.h"

using namespace kqm;
namespace fs = std::filesystem;

namespace {

enum class Operation { Read, Write, RestoreFactory1, RestoreDefaults };

struct FaultCase {
    const char* name;
    Operation operation;
    std::function<void(device::VirtualMouseFaults&)> fault;
    int exitCode;
    const char* says;      ///< a phrase the tool must print on stderr ("" for success)
    bool memoryUntouched;  ///< nothing may have been written
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

constexpr std::uint8_t kReadSetup = 0x04, kReadChunk = 0x05, kWriteChunk = 0x07;

/// The faults act from the nth request of a command on.
void armAt(device::VirtualMouseFaults& f, std::uint8_t command, int nth) { f.armAt = std::pair{command, nth}; }

constexpr const char* kReadFailed = "Reading the mouse failed";
constexpr const char* kMix = "may hold a mix of old and new settings";
constexpr const char* kNotVerified = "the write is not verified";

class FaultMatrix : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kqm-faults-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
        transport_.addMouse(mouse_);
        ASSERT_TRUE(config::saveProfile((dir_ / "profile.bin").string(), config::factoryImage(2)));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::shared_ptr<device::VirtualMouse> mouse_ = std::make_shared<device::VirtualMouse>(config::factoryImage(1));
    device::VirtualTransport transport_;
    device::CountingSleeper sleeper_;
};

std::vector<std::string> argsOf(Operation operation, const fs::path& dir) {
    switch (operation) {
        case Operation::Read: return {"read", "-o", (dir / "read.bin").string()};
        case Operation::Write: return {"write", (dir / "profile.bin").string()};
        case Operation::RestoreFactory1: return {"restore", "factory1"};
        case Operation::RestoreDefaults: return {"restore", "defaults"};
    }
    return {};
}

}  // namespace

TEST_P(FaultMatrix, SaysWhatHappened) {
    const FaultCase& c = GetParam();
    // Bytes the built-in defaults keep: a restore of them over a failed read would overwrite them.
    mouse_->memory()[0x7F0] = 0x5A;
    // A macro area unlike every image written here, so that lost chunks there show.
    std::fill(mouse_->memory().begin() + 0x100, mouse_->memory().begin() + 0x500, std::uint8_t{0xA5});
    const auto before = mouse_->memory();
    c.fault(mouse_->faults());
    std::ostringstream out, err;
    cli::CliEnvironment env{transport_, sleeper_, out, err, false, {}};
    const int code = cli::runCommand(argsOf(c.operation, dir_), env);

    EXPECT_EQ(code, c.exitCode) << err.str();
    if (*c.says != '\0') {
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    if (c.exitCode != cli::kExitOk) {
        EXPECT_EQ(out.str().find("verified"), std::string::npos) << out.str();
        EXPECT_FALSE(fs::exists(dir_ / "read.bin"));  // a failed read never becomes a file
    }
    if (c.memoryUntouched) {
        mouse_->plugIn();
        EXPECT_EQ(mouse_->memory(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultMatrix,
    ::testing::Values(
        // The read setup is refused: the mouse is never read, nor anything merged onto what was not read.
        FaultCase{"ReadSetupRefused_Read", Operation::Read,
                  [](auto& f) {
                      f.refuseOnly = kReadSetup;
                      f.refuseNext = 1000;
                  },
                  cli::kExitFailure, kReadFailed, true},
        FaultCase{"ReadSetupRefused_RestoreDefaults", Operation::RestoreDefaults,
                  [](auto& f) {
                      f.refuseOnly = kReadSetup;
                      f.refuseNext = 1000;
                  },
                  cli::kExitFailure, kReadFailed, true},
        FaultCase{"ReadSetupRefused_Write", Operation::Write,
                  [](auto& f) {
                      f.refuseOnly = kReadSetup;
                      f.refuseNext = 1000;
                  },
                  cli::kExitFailure, kReadFailed, true},
        // The mouse goes away, stalls, or its gets fail in the middle of the whole read.
        FaultCase{"UnplugMidRead_Read", Operation::Read,
                  [](auto& f) {
                      armAt(f, kReadChunk, 100);
                      f.unplugWhenArmed = true;
                  },
                  cli::kExitFailure, kReadFailed, true},
        FaultCase{"StallAfterReadSetup_Read", Operation::Read,
                  [](auto& f) {
                      armAt(f, kReadSetup, 2);  // the first one reads the stored ids
                      f.stallWhenArmed = true;
                  },
                  cli::kExitFailure, kReadFailed, true},
        FaultCase{"GetsFailFromChunk50_Read", Operation::Read,
                  [](auto& f) {
                      armAt(f, kReadChunk, 50);
                      f.failGets = 1000;
                  },
                  cli::kExitFailure, kReadFailed, true},
        FaultCase{"GetsFailFromChunk50_RestoreDefaults", Operation::RestoreDefaults,
                  [](auto& f) {
                      armAt(f, kReadChunk, 50);
                      f.failGets = 1000;
                  },
                  cli::kExitFailure, kReadFailed, true},
        // One chunk refused five times: the mouse's read position no longer matches; the read fails.
        FaultCase{"ReadChunkRefusedFiveTimes_Read", Operation::Read,
                  [](auto& f) {
                      armAt(f, kReadChunk, 60);
                      f.refuseOnly = kReadChunk;
                      f.refuseNext = 5;
                  },
                  cli::kExitFailure, kReadFailed, true},
        FaultCase{"ShortReplies_Read", Operation::Read, [](auto& f) { f.shortGets = 1000; }, cli::kExitFailure,
                  "did not answer the identity request", true},
        // Writes that do not go in whole.
        FaultCase{"WriteChunkRefusedFiveTimes_RestoreFactory1", Operation::RestoreFactory1,
                  [](auto& f) {
                      armAt(f, kWriteChunk, 100);
                      f.refuseOnly = kWriteChunk;
                      f.refuseNext = 5;
                  },
                  cli::kExitWriteFailed, kMix, false},
        FaultCase{"WriteChunkRefusedFiveTimes_Write", Operation::Write,
                  [](auto& f) {
                      armAt(f, kWriteChunk, 100);
                      f.refuseOnly = kWriteChunk;
                      f.refuseNext = 5;
                  },
                  cli::kExitWriteFailed, kMix, false},
        FaultCase{"UnplugMidWrite_Write", Operation::Write,
                  [](auto& f) {
                      armAt(f, kWriteChunk, 150);
                      f.unplugWhenArmed = true;
                  },
                  cli::kExitWriteFailed, kMix, false},
        // Chunks taken but not kept past 0x0FF, where the mouse's own check does not look.
        FaultCase{"ChunksLostPast0x0FF_RestoreFactory1", Operation::RestoreFactory1,
                  [](auto& f) {
                      armAt(f, kWriteChunk, 60);
                      f.loseWrites = 50;
                  },
                  cli::kExitWriteFailed, "read back differ from the file", false},
        FaultCase{"ChunksLostPast0x0FF_Write", Operation::Write,
                  [](auto& f) {
                      armAt(f, kWriteChunk, 60);
                      f.loseWrites = 50;
                  },
                  cli::kExitWriteFailed, "read back differ from the file", false},
        // The mouse goes away while the written bytes are read back.
        FaultCase{"UnplugDuringVerification_RestoreFactory1", Operation::RestoreFactory1,
                  [](auto& f) {
                      // after the stored ids and the read for the backup: the check's read-back
                      armAt(f, kReadSetup, 3);
                      f.unplugWhenArmed = true;
                  },
                  cli::kExitWriteFailed, kNotVerified, false},
        // Faults that do not touch an operation leave it working.
        FaultCase{"WriteChunkRefusedFiveTimes_Read", Operation::Read,
                  [](auto& f) {
                      armAt(f, kWriteChunk, 1);
                      f.refuseOnly = kWriteChunk;
                      f.refuseNext = 5;
                  },
                  cli::kExitOk, "", true},
        FaultCase{"OneUnfinishedGetPerReply_RestoreFactory1", Operation::RestoreFactory1,
                  [](auto& f) { f.unfinishedGets = 1; }, cli::kExitOk, "", false}),
    [](const ::testing::TestParamInfo<FaultCase>& row) { return std::string(row.param.name); });

// The message of an interrupted write names no verification that did not happen.
TEST_F(FaultMatrix, InterruptedWriteMentionsNoSecondWrite) {
    mouse_->faults().armAt = std::pair{kWriteChunk, 100};
    mouse_->faults().unplugWhenArmed = true;
    std::ostringstream out, err;
    cli::CliEnvironment env{transport_, sleeper_, out, err, false, {}};
    EXPECT_EQ(cli::runCommand({"restore", "factory1"}, env), cli::kExitWriteFailed);
    EXPECT_EQ(err.str().find("after writing them again"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("Written"), std::string::npos) << err.str();
}
