#pragma once
// kqm2710ctl as a process of its own: started with its output in files, so that a test can wait for it or
// send it signals while it runs.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kqm::test {

struct ChildResult {
    int code = -1;     ///< exit code; -1 when the tool did not exit by itself
    int killedBy = 0;  ///< the signal that ended it, 0 when it exited
    std::string out;
    std::string err;
};

class ChildTool {
public:
    /// Starts `tool` with `args` in the folder `scratch`; standard input is /dev/null, output and error go
    /// to files there.
    ChildTool(const std::string& tool, const std::vector<std::string>& args, const std::filesystem::path& scratch)
        : outFile_(scratch / "child-out.txt"), errFile_(scratch / "child-err.txt") {
        // Emptied before the child runs, so that nothing a previous child wrote is read as this one's.
        const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int out = ::open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (in >= 0 && out >= 0 && err >= 0) pid_ = ::fork();
        if (pid_ != 0) {
            for (const int fd : {in, out, err}) {
                if (fd >= 0) ::close(fd);
            }
            return;
        }
        if (::chdir(scratch.c_str()) != 0) ::_exit(126);
        if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    ChildTool(const ChildTool&) = delete;
    ChildTool& operator=(const ChildTool&) = delete;
    ~ChildTool() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }

    [[nodiscard]] bool started() const { return pid_ > 0; }
    [[nodiscard]] bool signal(int number) const { return pid_ > 0 && ::kill(pid_, number) == 0; }
    /// What it wrote on standard error so far.
    [[nodiscard]] std::string errorSoFar() const { return slurp(errFile_); }

    /// Waits until it ends.
    ChildResult wait() {
        ChildResult result;
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
            waited_ = true;
            if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) result.killedBy = WTERMSIG(status);
        }
        result.out = slurp(outFile_);
        result.err = slurp(errFile_);
        return result;
    }

    /// Runs it to its end.
    static ChildResult run(const std::string& tool, const std::vector<std::string>& args,
                           const std::filesystem::path& scratch) {
        ChildTool child(tool, args, scratch);
        return child.wait();
    }

private:
    static std::string slurp(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path outFile_;
    std::filesystem::path errFile_;
    pid_t pid_ = -1;
    bool waited_ = false;
};

}  // namespace kqm::test
