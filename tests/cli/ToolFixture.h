#pragma once
// kqm2710ctl's commands run in the test's process against a virtual mouse, with standard input, output and
// error as strings and no real waits.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "config/FactoryImages.h"
#include "device/VirtualTransport.h"

namespace kqm::test {

class ToolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("kqm-tool-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
        transport_.addMouse(mouse_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    /// Runs one command line (without the program's name); `input` is standard input.
    int run(const std::vector<std::string>& args, const std::string& input = {}) {
        out_.str({});
        err_.str({});
        std::istringstream in(input);
        cli::CliEnvironment env{transport_, sleeper_, out_, err_, false, {}, {}, &in};
        return cli::runCommand(args, env);
    }
    [[nodiscard]] std::string out() const { return out_.str(); }
    [[nodiscard]] std::string err() const { return err_.str(); }
    [[nodiscard]] std::string path(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    std::shared_ptr<device::VirtualMouse> mouse_ = std::make_shared<device::VirtualMouse>(config::factoryImage(1));
    device::VirtualTransport transport_;
    device::CountingSleeper sleeper_;
    std::ostringstream out_, err_;
};

}  // namespace kqm::test
