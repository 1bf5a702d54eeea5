/*
 * Fire-macro wrappers around the macro codec: records decode with both DecodeOptions flags off,
 * encoding passes straight through, and row text shows the stored repeat byte.
 */
#include "fire/FireEventCodec.h"

namespace kqm::fire {

macros::DecodedMacro decodeFireRecord(const FireMacroRecord& record) {
    return macros::decodeRecord(record, macros::DecodeOptions{false, false});
}

macros::EncodeResult encodeFireEventList(const macros::EventList& lines, macros::ReleaseMode release,
                                         FireMacroRecord& record) {
    return macros::encodeEventList(lines, release, record);
}

std::string fireRowText(std::string_view line) { return macros::rowText(line, macros::RepeatDisplay::StoredByte); }

}  // namespace kqm::fire
