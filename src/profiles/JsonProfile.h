#pragma once
// The mouse's settings as a JSON document people can read, share and compare (`kqm2710ctl export --json`,
// `import`, `diff`, and the window's Load Profile of a .json file). Every field of the parameter values is
// there by name, in the words `kqm2710ctl get` prints and `set` takes ("settings"); the macros and fire
// macros are shown as their event lines (an import encodes lines that were edited); the bytes no field
// names are carried as hex ("bytes"), so that an import gives back every byte. An import goes through the
// same Apply as the window (editor::applyParameters); a document it cannot take whole is refused with the
// member's path and the reason. The shape is described by kqm2710-profile.schema.json and kqm2710ctl(1).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/DeviceImage.h"
#include "skin/TextLookup.h"

namespace kqm::profiles {

inline constexpr int kProfileJsonFormat = 1;

/// What a JSON profile says about an image.
struct ProfileDocument {
    std::vector<std::pair<std::string, std::string>> settings;  ///< name, value
    struct Macro {
        int slot = 0;
        std::string name;   ///< empty for an unnamed slot
        std::string state;  ///< "macro", "empty" or "damaged"
        std::vector<std::string> events;
    };
    std::vector<Macro> macros;
    std::vector<std::vector<std::string>> fireMacros;  ///< the events of fire macros 1..10
    /// The bytes no field names, in pieces of at most 32 (offset, bytes); bits of a byte that a field names
    /// are 0 here.
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> bytes;
};

/// The document of an image, read as the window reads it (damaged sections hold the built-in defaults).
[[nodiscard]] ProfileDocument profileDocument(const config::DeviceImage& image, const skin::TextLookup& english);

void writeJsonProfile(std::ostream& out, const ProfileDocument& document);

/// "0x0F3": how a piece of bytes is named in the document.
[[nodiscard]] std::string byteOffsetText(std::size_t offset);

struct [[nodiscard]] JsonProfileRead {
    config::DeviceImage image{};
    std::vector<std::string> problems;  ///< "/settings/cpi.count: give a level count from 2 to 7"
    [[nodiscard]] bool ok() const { return problems.empty(); }
};

/// The image a JSON profile stands for, made by the window's Apply; nothing when any member is wrong.
[[nodiscard]] JsonProfileRead readJsonProfile(std::string_view text, const skin::TextLookup& english);

/// The same for a file (at most 1 MiB is read); a file that cannot be read is one problem.
[[nodiscard]] JsonProfileRead loadJsonProfile(const std::filesystem::path& path, const skin::TextLookup& english);

/// Whether a file is taken for a JSON profile: its name ends in ".json" (any case).
[[nodiscard]] bool isJsonProfileName(std::string_view fileName);

}  // namespace kqm::profiles
