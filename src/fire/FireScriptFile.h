#pragma once
// The fire macro script list: up to ten custom fire macro codes (0x0C, first record, last record) kept
// packed from slot 1 on in the 30-byte file "KQM2710 Fire Macro.bin". Every add and delete rewrites the
// file; a write that fails leaves the file and the list as they were and says why.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "keys/KeyCode.h"

namespace kqm::fire {

inline constexpr std::string_view kScriptFileName = "KQM2710 Fire Macro.bin";
inline constexpr std::size_t kScriptSlotCount = 10;
inline constexpr std::size_t kScriptSlotSize = 3;
inline constexpr std::size_t kScriptFileSize = kScriptSlotCount * kScriptSlotSize;

using ScriptSlot = std::array<std::uint8_t, kScriptSlotSize>;

enum class ScriptError {
    None,
    ListFull,       ///< ten scripts already
    NoSelection,    ///< the row names no script
    InvalidRecord,  ///< a record number outside 1 .. 10
    WriteFailed,    ///< the file could not be written; nothing changed
    NotLoaded,      ///< the file exists but could not be read at start: it is never overwritten
};

struct ScriptChange {
    int selected = -1;  ///< row to select afterwards, -1 for none
};
/// What a change of the list did; `detail` is the system's reason for a file error.
using ScriptResult = Result<ScriptError, ScriptChange>;

enum class ScriptLoadOutcome { Loaded, Missing, ReadFailed };

class FireScriptFile {
public:
    explicit FireScriptFile(const std::filesystem::path& folder);

    struct [[nodiscard]] LoadResult {
        ScriptLoadOutcome outcome = ScriptLoadOutcome::Missing;
        std::string detail;
        bool gapsClosed = false;  ///< empty slots between used ones were closed up
    };
    /// Reads the slots (a short file leaves the later slots empty). `found()` tells afterwards whether
    /// the file was there; it also becomes true when an add or delete has created the file.
    LoadResult load();

    [[nodiscard]] bool found() const { return found_; }
    [[nodiscard]] const std::filesystem::path& filePath() const { return path_; }
    [[nodiscard]] const std::array<ScriptSlot, kScriptSlotCount>& scriptSlots() const { return slots_; }
    [[nodiscard]] int count() const;

    /// Slot s = 1 .. 10 as six upper-case hex digits ("000000" for an empty slot or another s).
    [[nodiscard]] std::string codeText(int slot) const;
    /// The ten slot codes in file order, as button function codes ("000000" for an empty slot).
    [[nodiscard]] std::vector<keys::KeyCode> keyCodes() const;
    /// The rows of the two lists: "Fire Macro1" .. for the used slots.
    [[nodiscard]] std::vector<std::string> rows() const;
    /// First and last record of the script in row `row`, when both are 1 .. 10.
    [[nodiscard]] std::optional<std::pair<int, int>> recordRange(int row) const;
    /// The number of the last slot holding `code` (for the name "Fire Macro" + number), or nothing.
    [[nodiscard]] std::optional<int> lastSlotWithCode(std::string_view code) const;

    ScriptResult add(int firstRecord, int lastRecord);
    ScriptResult remove(int row);

private:
    ScriptResult commit(const std::array<ScriptSlot, kScriptSlotCount>& changed, int selected);

    std::filesystem::path path_;
    std::array<ScriptSlot, kScriptSlotCount> slots_{};
    bool found_ = false;
    bool writable_ = true;
};

}  // namespace kqm::fire
