#pragma once
// The configuration image decoded for programs: `kqm2710ctl dump --json`. The shape is stable (its
// "format" number changes when a member changes meaning or goes away) and is described in kqm2710ctl(1).

#include <cstdint>
#include <ostream>
#include <string>

#include "cli/ImageDump.h"
#include "config/DeviceImage.h"

namespace kqm::cli {

/// Where the dumped image came from.
struct DumpSource {
    enum class Kind : std::uint8_t { Mouse, File, StandardInput };
    Kind kind = Kind::Mouse;
    std::string name;  ///< the interface's path or the file's
};

inline constexpr int kDumpJsonFormat = 1;

void dumpImageJson(std::ostream& out, const config::DeviceImage& image, const DumpNaming& naming,
                   const DumpSource& source);

}  // namespace kqm::cli
