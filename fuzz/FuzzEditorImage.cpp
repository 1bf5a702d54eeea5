// A whole image taken into the editor: the copies, DataBuf with its repairs, the code lists, the
// parameters written back, the macro slots and the fire records, and the image folded back together.
// A short input replaces the start of factory image 1.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "Utf8Check.h"
#include "config/FactoryImages.h"
#include "config/Parameters.h"
#include "editor/EditorState.h"
#include "fire/FireMacroRecord.h"
#include "macros/MacroArea.h"
#include "macros/MacroRecord.h"

namespace {

using namespace kqm;

template <typename Range>
bool sameAt(const config::DeviceImage& image, std::size_t offset, const Range& bytes) {
    return std::equal(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

bool repaired(const config::SectionRepairs& repairs, config::SectionId id) {
    switch (id) {
        case config::SectionId::ParameterA: return repairs.parameterA;
        case config::SectionId::ParameterB:
            return std::find(repairs.parameterBPairs.begin(), repairs.parameterBPairs.end(), true) !=
                   repairs.parameterBPairs.end();
        case config::SectionId::Profile: return repairs.profile;
        case config::SectionId::FireKey: return repairs.fireKey;
        default: return false;
    }
}

void checkTaken(const editor::EditorState& state, const config::DeviceImage& image,
                const config::SectionRepairs& repairs) {
    KQM_FUZZ_CHECK(state.image == image);
    KQM_FUZZ_CHECK(sameAt(image, config::image::kMacroArea, state.macroAreaCopy));
    KQM_FUZZ_CHECK(sameAt(image, config::image::kFireMacroArea, state.fireAreaCopy));
    KQM_FUZZ_CHECK(sameAt(image, config::image::kReserved, state.reservedCopy));
    for (std::size_t k = 0; k < state.fireRecords.size(); ++k) {
        KQM_FUZZ_CHECK(sameAt(image, config::image::kFireMacroArea + k * fire::kFireRecordSize, state.fireRecords[k]));
    }
    // Every section passes its check now; one that was not repaired is the image's bytes.
    for (const auto& info : config::kSections) {
        const auto section = state.dataBuf.section(info.id);
        KQM_FUZZ_CHECK(config::checksumValid(info.id, section));
        if (!repaired(repairs, info.id)) KQM_FUZZ_CHECK(sameAt(image, info.imageOffset, section));
    }
    const auto b = state.dataBuf.section(config::SectionId::ParameterB);
    for (const auto& pair : config::kParameterBPairs) {
        KQM_FUZZ_CHECK(b[pair.offsetInSection] + b[pair.offsetInSection + 1] == 0xFF);
    }
}

// The code lists hold DataBuf's key code bytes.
void checkCodeLists(const editor::EditorState& state) {
    for (int keyMode = 1; keyMode <= 2; ++keyMode) {
        for (int button = 1; button <= static_cast<int>(config::image::kKeyCount); ++button) {
            const auto at = config::layout::keyCodeOffset(keyMode, button);
            const auto& code = state.codes(keyMode)[static_cast<std::size_t>(button - 1)];
            for (std::size_t i = 0; i < 3; ++i) KQM_FUZZ_CHECK(code.bytes()[i] == state.dataBuf.at(at + i));
        }
    }
}

// Writing back what was decoded keeps every byte but those the write rules rebuild: the lamp state, the
// modes a lamp offers (0xFF for the Nor LED lamp, bit 0 always set for the MCU lamp) and the key mode
// pair (0x80 or 0x00 by bit 7), and every complement byte follows its value. A second write-back changes
// nothing more.
void checkParameterRoundTrip(const config::DataBuf& buf) {
    config::DataBuf written = buf;
    const config::Parameters decoded = config::decode(buf);
    config::apply(config::editsOf(decoded), written);
    const std::uint8_t modes = buf.at(config::layout::kMcuModes);
    KQM_FUZZ_CHECK(written.at(config::layout::kMcuModes) ==
                   (decoded.ledType == config::LedType::Normal ? 0xFF : (modes | 0x01)));
    const std::uint8_t keyMode = decoded.gameKeyMode ? 0x80 : 0x00;
    KQM_FUZZ_CHECK(written.at(config::layout::kKeyMode) == keyMode &&
                   written.at(config::layout::kKeyMode + 1) == 0xFF - keyMode);
    for (const auto& info : config::kSections) {
        for (std::size_t offset = info.imageOffset; offset < info.imageOffset + info.size; ++offset) {
            if (offset == config::layout::kLedState || offset == config::layout::kLedState + 1) continue;
            if (offset == config::layout::kMcuModes) continue;
            if (offset == config::layout::kKeyMode || offset == config::layout::kKeyMode + 1) continue;
            const bool yComplement = offset >= config::layout::kYOffsets &&
                                     offset < config::layout::kYOffsets + config::image::kYOffsetsSize &&
                                     (offset - config::layout::kYOffsets) % 2 == 1;
            if (yComplement) {
                KQM_FUZZ_CHECK(written.at(offset) == 0xFF - buf.at(offset - 1));
                continue;
            }
            if (written.at(offset) != buf.at(offset)) {
                std::fprintf(stderr, "0x%03zX: %02X written back as %02X\n", offset, buf.at(offset),
                             written.at(offset));
            }
            KQM_FUZZ_CHECK(written.at(offset) == buf.at(offset));
        }
    }
    config::DataBuf again = written;
    config::apply(config::editsOf(config::decode(written)), again);
    KQM_FUZZ_CHECK(again == written);
}

void checkMacroSlots(const editor::EditorState& state) {
    macros::MacroArea area;
    const auto cleared = area.read(state.macroAreaCopy);
    for (std::size_t k = 0; k < macros::kSlotCount; ++k) {
        const auto* bytes = state.macroAreaCopy.data() + k * macros::kSlotSize;
        const auto& slot = area.slot(static_cast<int>(k) + 1);
        const std::span<const std::uint8_t> content(bytes + macros::kMacroNameSize, macros::kMacroContentSize);
        KQM_FUZZ_CHECK(std::equal(slot.name.begin(), slot.name.end(), bytes));
        KQM_FUZZ_CHECK(cleared[k] == !macros::recordChecksumValid(content));
        if (cleared[k]) {
            KQM_FUZZ_CHECK(
                std::all_of(slot.content.begin(), slot.content.end(), [](std::uint8_t c) { return c == 0; }));
        } else {
            KQM_FUZZ_CHECK(std::equal(slot.content.begin(), slot.content.end(), content.begin()));
        }
    }
    for (const auto& name : area.nameList()) KQM_FUZZ_CHECK(fuzz::wellFormedUtf8(name));
    // What was read is what a second read of the joined slots gives.
    macros::MacroArea again;
    (void)again.read(area.join());
    KQM_FUZZ_CHECK(again == area);
}

// A fire record's parameters sit where the parse says: writing each back (Y only when the row can hold it)
// keeps the record, apart from a refreshed checksum.
void checkFireRecord(const fire::FireMacroRecord& original) {
    const fire::FireParams params = fire::parseFireRecord(original);
    const auto& at = params.positions;
    for (const std::size_t position : {at.count, at.x, at.y, at.time}) KQM_FUZZ_CHECK(position < original.size());
    if (params.count) KQM_FUZZ_CHECK(*params.count >= 1 && *params.count <= 256 && at.count != 0);
    if (params.x) KQM_FUZZ_CHECK(*params.x >= -128 && *params.x <= 127 && at.x != 0);
    if (params.y) KQM_FUZZ_CHECK(*params.y >= -128 && *params.y <= 127 && at.y != 0);
    if (params.timeMs) KQM_FUZZ_CHECK(*params.timeMs >= 0 && *params.timeMs % 8 == 0 && at.time != 0);

    fire::FireMacroRecord record = original;
    std::array<std::uint8_t, 20> yOffsets{};
    bool written = false;
    if (params.count) written |= fire::editCount(record, at, std::to_string(*params.count)).written;
    if (params.x) written |= fire::editX(record, at, std::to_string(*params.x)).written;
    if (params.y && *params.y >= 0) written |= fire::editY(record, at, std::to_string(*params.y), yOffsets, 1).written;
    if (params.timeMs) written |= fire::editTime(record, at, std::to_string(*params.timeMs)).written;
    fire::FireMacroRecord expected = original;
    if (written) fire::writeFireChecksum(expected);
    KQM_FUZZ_CHECK(record == expected);
}

// Folding the state back into the image changes only the sections; taking that image again repairs
// nothing and gives the same DataBuf.
void checkFolded(editor::EditorState& state, const config::DeviceImage& image) {
    editor::foldIntoImage(state);
    for (std::size_t offset = 0; offset < image.size(); ++offset) {
        const bool inSection = std::any_of(config::kSections.begin(), config::kSections.end(), [&](const auto& info) {
            return offset >= info.imageOffset && offset < info.imageOffset + info.size;
        });
        if (!inSection) KQM_FUZZ_CHECK(state.image[offset] == image[offset]);
    }
    editor::EditorState again;
    const auto repairs = editor::takeImage(again, state.image);
    KQM_FUZZ_CHECK(!repairs.any());
    KQM_FUZZ_CHECK(again.dataBuf == state.dataBuf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const config::DeviceImage factory = config::factoryImage(1);
    config::DeviceImage image = factory;
    std::copy_n(data, std::min(size, image.size()), image.begin());

    editor::EditorState state;
    const auto repairs = editor::takeImage(state, image);
    checkTaken(state, image, repairs);
    editor::codeListsFromDataBuf(state);
    checkCodeLists(state);
    checkParameterRoundTrip(state.dataBuf);
    checkMacroSlots(state);
    for (const auto& record : state.fireRecords) checkFireRecord(record);
    checkFolded(state, image);
    return 0;
}
