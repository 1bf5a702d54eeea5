/*
 * Keeps the ten three-byte script slots of the fire macro file in memory and rewrites the whole
 * file on each add or remove. load resets the state and reads the file, packing the used slots to
 * the front. After that, every query treats row k as slot k + 1, which holds only because the
 * slots stay packed. Changes are built on a copy and handed to commit, which replaces the slots
 * only after the write has succeeded.
 */
#include "fire/FireScriptFile.h"

#include <algorithm>
#include <system_error>

#include "files/FileIo.h"
#include "macros/MacroRecord.h"

namespace kqm::fire {

namespace {

constexpr std::uint8_t kFireMacroType = 0x0C;
constexpr ScriptSlot kEmptySlot{};

bool validRecord(int r) { return r >= 1 && r <= 10; }

ScriptResult failure(ScriptError error, std::string detail = {}) {
    return ScriptResult::failure(error, std::move(detail));
}

}  // namespace

FireScriptFile::FireScriptFile(const std::filesystem::path& folder) : path_(folder / kScriptFileName) {}

FireScriptFile::LoadResult FireScriptFile::load() {
    slots_ = {};
    found_ = false;
    // Each load starts from an empty list; only a read failure marks the file as not writable.
    writable_ = true;
    std::error_code ec;
    // symlink_status looks at a link itself, so a dangling link counts as present and goes on to
    // the read.
    if (std::filesystem::symlink_status(path_, ec).type() == std::filesystem::file_type::not_found) {
        return {ScriptLoadOutcome::Missing, {}, false};
    }
    std::vector<std::uint8_t> bytes;
    if (auto read = files::readFilePrefix(path_, kScriptFileSize, bytes); !read) {
        // A file that exists but cannot be read must not be replaced, and commit checks writable_
        // for this.
        writable_ = false;
        return {ScriptLoadOutcome::ReadFailed, read.detail, false};
    }
    found_ = true;
    // Byte i goes to slot i / 3 at position i % 3; a short file leaves the later slots zero, which
    // means empty.
    for (std::size_t i = 0; i < bytes.size(); ++i) slots_[i / kScriptSlotSize][i % kScriptSlotSize] = bytes[i];
    const auto before = slots_;
    // Used slots move to the front in their order and empty ones move to the back; the change is
    // only reported, and the file is not rewritten here.
    std::stable_partition(slots_.begin(), slots_.end(), [](const ScriptSlot& s) { return s != kEmptySlot; });
    return {ScriptLoadOutcome::Loaded, {}, slots_ != before};
}

int FireScriptFile::count() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const ScriptSlot& s) { return s != kEmptySlot; }));
}

std::string FireScriptFile::codeText(int slot) const {
    if (slot < 1 || slot > static_cast<int>(kScriptSlotCount)) return "000000";
    const auto& s = slots_[static_cast<std::size_t>(slot - 1)];
    return macros::hexByte(s[0]) + macros::hexByte(s[1]) + macros::hexByte(s[2]);
}

std::vector<keys::KeyCode> FireScriptFile::keyCodes() const {
    std::vector<keys::KeyCode> out;
    for (const auto& s : slots_) out.push_back(keys::KeyCode::fromBytes(s));
    return out;
}

std::vector<std::string> FireScriptFile::rows() const {
    std::vector<std::string> out;
    for (int s = 1; s <= static_cast<int>(kScriptSlotCount); ++s) {
        if (slots_[static_cast<std::size_t>(s - 1)] != kEmptySlot) out.push_back("Fire Macro" + std::to_string(s));
    }
    return out;
}

std::optional<std::pair<int, int>> FireScriptFile::recordRange(int row) const {
    // The row indexes the slots directly, which is right because load and every commit keep the
    // used slots packed.
    if (row < 0 || row >= count()) return std::nullopt;
    const auto& s = slots_[static_cast<std::size_t>(row)];
    if (!validRecord(s[1]) || !validRecord(s[2])) return std::nullopt;
    return std::pair<int, int>{s[1], s[2]};
}

std::optional<int> FireScriptFile::lastSlotWithCode(std::string_view code) const {
    std::optional<int> last;
    for (int s = 1; s <= static_cast<int>(kScriptSlotCount); ++s) {
        // Without the empty-slot check, an empty slot would match "000000".
        if (code == codeText(s) && slots_[static_cast<std::size_t>(s - 1)] != kEmptySlot) last = s;
    }
    return last;
}

ScriptResult FireScriptFile::commit(const std::array<ScriptSlot, kScriptSlotCount>& changed, int selected) {
    if (!writable_) return failure(ScriptError::NotLoaded, path_.string());
    std::array<std::uint8_t, kScriptFileSize> bytes{};
    for (std::size_t i = 0; i < kScriptFileSize; ++i) bytes[i] = changed[i / kScriptSlotSize][i % kScriptSlotSize];
    if (auto written = files::writeFileAtomically(path_, bytes); !written) {
        return failure(ScriptError::WriteFailed, written.detail);
    }
    // Memory follows the file only after the write has succeeded, so a failure leaves both as they
    // were.
    slots_ = changed;
    found_ = true;  // the file is there now: fire macro codes are named by it, not by the fixed table
    return ScriptResult::success({selected});
}

ScriptResult FireScriptFile::add(int firstRecord, int lastRecord) {
    const int n = count();
    if (n >= static_cast<int>(kScriptSlotCount)) return failure(ScriptError::ListFull);
    if (!validRecord(firstRecord) || !validRecord(lastRecord)) return failure(ScriptError::InvalidRecord);
    auto changed = slots_;
    // Because the slots are packed, index n is the first empty slot.
    changed[static_cast<std::size_t>(n)] = {kFireMacroType, static_cast<std::uint8_t>(firstRecord),
                                            static_cast<std::uint8_t>(lastRecord)};
    return commit(changed, n);
}

ScriptResult FireScriptFile::remove(int row) {
    if (row < 0 || row >= count()) return failure(ScriptError::NoSelection);
    auto changed = slots_;
    // The slots after the row move up one and the last slot becomes empty, which keeps the list
    // packed.
    std::move(changed.begin() + row + 1, changed.end(), changed.begin() + row);
    changed.back() = kEmptySlot;
    const int remaining = count() - 1;
    // Removing row 3 selects row 2, removing row 0 selects the new row 0, and removing the only
    // script selects nothing.
    return commit(changed, remaining == 0 ? -1 : std::max(row - 1, 0));
}

}  // namespace kqm::fire
