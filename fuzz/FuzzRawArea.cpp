// Raw area files of the engineer page holding the input, loaded over a macro area (1024 bytes) and a fire
// macro area (256 bytes): the file's first bytes replace the start of the area, the rest keeps its values,
// and an empty or missing file changes nothing. What goes to the mouse is a whole area or nothing: a file
// shorter than the area leaves it untouched.
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "config/DeviceImage.h"
#include "macros/RawAreaFile.h"

namespace {

using namespace kqm;

template <std::size_t N>
void checkArea(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, N> area{};
    std::iota(area.begin(), area.end(), std::uint8_t{0x5A});  // what the area held before
    const auto before = area;
    const auto read = macros::readRawAreaFile(file, area);
    const std::size_t n = std::min(bytes.size(), N);
    KQM_FUZZ_CHECK(read.result.ok() == !bytes.empty() && read.bytesRead == n);
    KQM_FUZZ_CHECK(std::equal(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(n), bytes.begin()));
    KQM_FUZZ_CHECK(std::equal(area.begin() + static_cast<std::ptrdiff_t>(n), area.end(),
                              before.begin() + static_cast<std::ptrdiff_t>(n)));

    auto whole = before;
    const auto load = macros::loadRawArea(file, whole);
    if (bytes.size() >= N) {
        KQM_FUZZ_CHECK(load.error == macros::RawAreaError::None);
        KQM_FUZZ_CHECK(std::equal(whole.begin(), whole.end(), bytes.begin()));
    } else {
        KQM_FUZZ_CHECK(load.error == macros::RawAreaError::TooShort && load.fileSize == bytes.size());
        KQM_FUZZ_CHECK(whole == before);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::TempFolder::instance();
    folder.clear();
    const std::span<const std::uint8_t> bytes(data, size);
    const auto file = folder.write("area.bin", bytes);
    checkArea<config::image::kMacroAreaSize>(file, bytes);
    checkArea<config::image::kFireMacroAreaSize>(file, bytes);

    std::array<std::uint8_t, config::image::kFireMacroAreaSize> area{};
    area.fill(0x33);
    const auto missing = macros::readRawAreaFile(folder.path() / "missing.bin", area);
    KQM_FUZZ_CHECK(!missing.result.ok() && missing.bytesRead == 0);
    KQM_FUZZ_CHECK(std::all_of(area.begin(), area.end(), [](std::uint8_t b) { return b == 0x33; }));
    return 0;
}
