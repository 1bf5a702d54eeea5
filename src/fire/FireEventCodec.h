#pragma once
// The fire macro editor's event list: the macro event lines applied to a 24-byte fire record. Unlike a
// base macro, line 0 is always "00", every pause is its own line, and a repeat-start row shows the stored
// byte itself.

#include "fire/FireMacroRecord.h"
#include "macros/MacroCodec.h"
#include "macros/MacroRecorder.h"

namespace kqm::fire {

/// Decodes a record into lines; key and other button events (left by a key edit) are shown too, so
/// that re-encoding keeps them. Damaged bytes end the walk (see the result's status).
[[nodiscard]] macros::DecodedMacro decodeFireRecord(const FireMacroRecord& record);

/// Encodes lines into the record; a list of more than 21 event bytes is refused and the record kept.
macros::EncodeResult encodeFireEventList(const macros::EventList& lines, macros::ReleaseMode release,
                                         FireMacroRecord& record);

/// The row text of a fire event line.
[[nodiscard]] std::string fireRowText(std::string_view line);

/// What a fire macro recording hears and holds: left-button clicks, within the record's 21 event bytes.
inline constexpr macros::RecordTarget kFireRecordTarget{kFireRecordSize, macros::maxEventBytes(kFireRecordSize), true};

}  // namespace kqm::fire
