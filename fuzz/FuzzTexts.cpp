// Language tables and configuration texts.
#include <cstdint>
#include <span>

#include "skin/ConfigText.h"
#include "skin/LangTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The same bytes go to both parsers, which must each take any input; their results are
    // dropped.
    const std::span<const std::uint8_t> bytes(data, size);
    (void)kqm::skin::parseLangTable(bytes);
    (void)kqm::skin::parseConfigText(bytes);
    return 0;
}
