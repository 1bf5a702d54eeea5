// The dump of kqm2710ctl for any image: the first 2048 input bytes replace the start of factory image 1;
// a byte after them picks the language and whether a fire macro script list was found, and the bytes
// after that are the script list's codes. The dump goes to a terminal, so it must be well-formed UTF-8.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <vector>

#include "FuzzCheck.h"
#include "Utf8Check.h"
#include "cli/ImageDump.h"
#include "config/FactoryImages.h"
#include "skin/LanguageTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kqm;
    static const config::DeviceImage factory = config::factoryImage(1);
    static const skin::LanguageTables languages = skin::LanguageTables::builtIn();

    config::DeviceImage image = factory;
    const std::size_t imageBytes = std::min(size, image.size());
    std::copy_n(data, imageBytes, image.begin());
    const std::span<const std::uint8_t> rest(data + imageBytes, size - imageBytes);

    const std::uint8_t choice = rest.empty() ? 2 : rest[0];
    std::vector<keys::KeyCode> scriptCodes;
    for (std::size_t at = 1; at + 3 <= rest.size() && scriptCodes.size() < 10; at += 3) {
        scriptCodes.push_back(keys::KeyCode(rest[at], rest[at + 1], rest[at + 2]));
    }
    const cli::DumpNaming naming{languages.textLookup(1 + (choice & 0x7F) % 3), (choice & 0x80) != 0, scriptCodes};

    std::ostringstream out;
    cli::dumpImage(out, image, naming);
    const std::string text = out.str();
    KQM_FUZZ_CHECK(fuzz::wellFormedUtf8(text));
    // The dump runs to its last part, line by line.
    KQM_FUZZ_CHECK(text.find("Macro slots\n") != std::string::npos && text.back() == '\n');
    return 0;
}
