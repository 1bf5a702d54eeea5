/*
 * Reads an operand's bytes from the start of a file or from standard input, up to a cap, together
 * with a name for messages and an exit code. readProfileInput adds a profile check to that read.
 * Every failure is written on env.err with the command's name and gives kExitBadFile.
 */
#include "cli/ProfileInput.h"

#include "config/DeviceImage.h"
#include "config/ProfileFile.h"
#include "files/FileIo.h"

namespace kqm::cli {

namespace {

constexpr std::string_view kStandardStream = "-";

}  // namespace

InputBytes readInputBytes(const std::string& operand, std::size_t maxBytes, CliEnvironment& env,
                          std::string_view command) {
    InputBytes input;
    if (operand != kStandardStream) {
        input.name = operand;
        // Only the first maxBytes of the file are read; a longer file is cut, not refused.
        if (auto read = files::readFilePrefix(operand, maxBytes, input.bytes); !read) {
            env.err << "kqm2710ctl " << command << ": cannot read " << operand << ": " << read.detail << '\n';
            input.code = kExitBadFile;
        }
        return input;
    }
    input.name = "standard input";
    // A null env.in means the environment gives no standard input at all.
    if (env.in == nullptr) {
        env.err << "kqm2710ctl " << command << ": there is no standard input\n";
        input.code = kExitBadFile;
        return input;
    }
    // One read of up to maxBytes. A shorter input sets eof and fail but not bad, so it is
    // accepted; gcount tells how many bytes came.
    std::vector<char> buffer(maxBytes);
    env.in->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (env.in->bad()) {
        env.err << "kqm2710ctl " << command << ": cannot read standard input\n";
        input.code = kExitBadFile;
        return input;
    }
    input.bytes.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(env.in->gcount()));
    return input;
}

InputBytes readProfileInput(const std::string& operand, CliEnvironment& env, std::string_view command) {
    // A profile can be at most kImageSize bytes; whether those bytes form a profile is left to
    // profileFromBytes.
    auto input = readInputBytes(operand, config::kImageSize, env, command);
    if (input.code == kExitOk && !config::profileFromBytes(input.bytes, config::DeviceImage{}).ok()) {
        env.err << "KQM2710Data.bin file type error: " << input.name << " is not a profile of this mouse.\n";
        input.code = kExitBadFile;
    }
    return input;
}

}  // namespace kqm::cli
