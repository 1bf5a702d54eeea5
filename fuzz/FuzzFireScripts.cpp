// The fire macro script list file holding the input: what load() and the row and code accessors make of
// it, and that a removal and an addition go through the file and come back from it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "fire/FireScriptFile.h"
#include "macros/MacroRecord.h"

namespace {

using namespace kqm;
using fire::kScriptSlotCount;
using fire::ScriptSlot;

void checkAccessors(const fire::FireScriptFile& scripts) {
    const auto& slots = scripts.scriptSlots();
    const int count = scripts.count();
    KQM_FUZZ_CHECK(count >= 0 && count <= static_cast<int>(kScriptSlotCount));
    // Packed: the used slots come first.
    const auto empty = [](const ScriptSlot& s) { return s == ScriptSlot{}; };
    KQM_FUZZ_CHECK(std::none_of(slots.begin(), slots.begin() + count, empty));
    KQM_FUZZ_CHECK(std::all_of(slots.begin() + count, slots.end(), empty));

    const auto rows = scripts.rows();
    KQM_FUZZ_CHECK(rows.size() == static_cast<std::size_t>(count));
    for (std::size_t r = 0; r < rows.size(); ++r) KQM_FUZZ_CHECK(rows[r] == "Fire Macro" + std::to_string(r + 1));

    const auto codes = scripts.keyCodes();
    KQM_FUZZ_CHECK(codes.size() == kScriptSlotCount);
    for (int s = -1; s <= static_cast<int>(kScriptSlotCount) + 1; ++s) {
        const std::string text = scripts.codeText(s);
        KQM_FUZZ_CHECK(text.size() == 6);
        if (s < 1 || s > static_cast<int>(kScriptSlotCount)) {
            KQM_FUZZ_CHECK(text == "000000");
            continue;
        }
        const auto& slot = slots[static_cast<std::size_t>(s - 1)];
        KQM_FUZZ_CHECK(codes[static_cast<std::size_t>(s - 1)].bytes() == slot);
        KQM_FUZZ_CHECK(text == macros::hexByte(slot[0]) + macros::hexByte(slot[1]) + macros::hexByte(slot[2]));
        // The last used slot with this code.
        const auto last = scripts.lastSlotWithCode(text);
        if (empty(slot)) {
            KQM_FUZZ_CHECK(!last.has_value());
        } else {
            KQM_FUZZ_CHECK(last.has_value() && *last >= s && slots[static_cast<std::size_t>(*last - 1)] == slot);
            for (int later = *last + 1; later <= static_cast<int>(kScriptSlotCount); ++later) {
                KQM_FUZZ_CHECK(slots[static_cast<std::size_t>(later - 1)] != slot);
            }
        }
    }
    for (int row = -1; row <= static_cast<int>(kScriptSlotCount); ++row) {
        const auto range = scripts.recordRange(row);
        const bool inList = row >= 0 && row < count;
        if (!inList) {
            KQM_FUZZ_CHECK(!range.has_value());
            continue;
        }
        const auto& slot = slots[static_cast<std::size_t>(row)];
        const bool valid = slot[1] >= 1 && slot[1] <= 10 && slot[2] >= 1 && slot[2] <= 10;
        KQM_FUZZ_CHECK(range.has_value() == valid);
        if (range) KQM_FUZZ_CHECK(range->first == slot[1] && range->second == slot[2]);
    }
}

/// The list as a fresh load of the file gives it.
std::array<ScriptSlot, kScriptSlotCount> reloaded(const std::filesystem::path& folder) {
    fire::FireScriptFile again(folder);
    const auto load = again.load();
    KQM_FUZZ_CHECK(load.outcome == fire::ScriptLoadOutcome::Loaded && !load.gapsClosed);
    return again.scriptSlots();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::TempFolder::instance();
    folder.clear();
    (void)folder.write(std::string(fire::kScriptFileName), std::span<const std::uint8_t>(data, size));

    fire::FireScriptFile scripts(folder.path());
    const auto load = scripts.load();
    KQM_FUZZ_CHECK(load.outcome == fire::ScriptLoadOutcome::Loaded && scripts.found());

    // The slots are the file's first 30 bytes (zero after a short file), the used ones moved up in order.
    std::array<ScriptSlot, kScriptSlotCount> raw{};
    for (std::size_t i = 0; i < std::min(size, fire::kScriptFileSize); ++i) {
        raw[i / fire::kScriptSlotSize][i % fire::kScriptSlotSize] = data[i];
    }
    std::vector<ScriptSlot> used;
    std::copy_if(raw.begin(), raw.end(), std::back_inserter(used),
                 [](const ScriptSlot& s) { return s != ScriptSlot{}; });
    const auto& slots = scripts.scriptSlots();
    KQM_FUZZ_CHECK(scripts.count() == static_cast<int>(used.size()));
    KQM_FUZZ_CHECK(std::equal(used.begin(), used.end(), slots.begin()));
    KQM_FUZZ_CHECK(load.gapsClosed == (slots != raw));
    checkAccessors(scripts);

    // A removal and an addition are written through the file.
    const int count = scripts.count();
    if (count > 0) {
        const auto removed = scripts.remove(count - 1);
        KQM_FUZZ_CHECK(removed.ok() && scripts.count() == count - 1 &&
                       reloaded(folder.path()) == scripts.scriptSlots());
    }
    // After the removal there is always room for one more.
    const int before = scripts.count();
    const auto added = scripts.add(1, 10);
    KQM_FUZZ_CHECK(added.ok() && scripts.count() == before + 1 && added.selected == before);
    KQM_FUZZ_CHECK(reloaded(folder.path()) == scripts.scriptSlots());
    checkAccessors(scripts);
    return 0;
}
