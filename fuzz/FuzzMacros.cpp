// Macro records, fire macro records and library files: decode, and re-encode what was decoded.
#include <algorithm>
#include <cstdint>
#include <span>

#include "fire/FireEventCodec.h"
#include "fire/FireMacroRecord.h"
#include "macros/MacroCodec.h"
#include "macros/MacroLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kqm;
    // Short input leaves the rest of the content zero and long input is cut, so decoding always
    // sees a whole record.
    macros::MacroContent content{};
    std::copy_n(data, std::min(size, content.size()), content.begin());
    const auto decoded = macros::decodeMacroContent(content);
    // Re-encoding into a zeroed buffer with Stop release only has to not crash; its result is
    // dropped.
    macros::MacroContent again{};
    (void)macros::encodeEventList(decoded.lines, macros::ReleaseMode::Stop, again);

    fire::FireMacroRecord record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    (void)fire::parseFireRecord(record);
    (void)fire::decodeFireRecord(record);

    macros::MacroLibrary library;
    // The whole input is overlaid on an empty library before gaps are closed and rows built.
    library.overlay(std::span<const std::uint8_t>(data, size));
    library.closeGaps();
    (void)library.rows();
    return 0;
}
