// JSON profiles from anyone: the strict reader and the import take any bytes. What is refused says why,
// with a path; what is taken is an image whose export imports to the very same image.
#include <cstdint>
#include <sstream>
#include <string_view>

#include "FuzzCheck.h"
#include "profiles/JsonProfile.h"
#include "skin/LanguageTables.h"
#include "text/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kqm;
    static const skin::TextLookup english = skin::LanguageTables::builtIn().textLookup(3);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto parsed = text::parseJson(text);
    KQM_FUZZ_CHECK(parsed.ok() || parsed.error.find("line ") == 0 || parsed.error.find("the document is") == 0);

    const auto read = profiles::readJsonProfile(text, english);
    if (!read.ok()) {
        for (const auto& problem : read.problems) KQM_FUZZ_CHECK(!problem.empty());
        return 0;
    }
    std::ostringstream again;
    profiles::writeJsonProfile(again, profiles::profileDocument(read.image, english));
    const auto back = profiles::readJsonProfile(again.str(), english);
    KQM_FUZZ_CHECK(back.ok());
    KQM_FUZZ_CHECK(back.image == read.image);
    return 0;
}
