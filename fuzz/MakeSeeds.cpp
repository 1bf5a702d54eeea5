// Writes a small seed corpus for every fuzz target: kqm_fuzz_seeds DIR makes DIR/<target>/ with factory
// images, the default macro library, the built-in language tables and layouts, and a few scripted mice.
// The corpora are not kept in the repository.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/FactoryImages.h"
#include "macros/DefaultMacroLibrary.h"
#include "profiles/JsonProfile.h"
#include "skin/LanguageTables.h"
#include "skin/SkinResources.h"

namespace {

using namespace kqm;
using Bytes = std::vector<std::uint8_t>;

std::filesystem::path root;

void seed(const std::string& target, const std::string& name, std::span<const std::uint8_t> bytes) {
    const auto folder = root / target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes joined(std::initializer_list<std::span<const std::uint8_t>> parts) {
    Bytes out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    root = argv[1];

    // Whole images: the factory images and the built-in defaults.
    std::vector<config::DeviceImage> images;
    for (int n = 1; n <= config::kFactoryImageCount; ++n) images.push_back(config::factoryImage(n));
    images.push_back(config::withBuiltInDefaults(config::factoryImage(1)));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::string name = "image" + std::to_string(i + 1);
        for (const char* target : {"image", "editorimage", "dump"}) seed(target, name, images[i]);
    }
    // JSON profiles of the same images.
    const auto english = skin::LanguageTables::builtIn().textLookup(3);
    for (std::size_t i = 0; i < images.size(); ++i) {
        std::ostringstream json;
        profiles::writeJsonProfile(json, profiles::profileDocument(images[i], english));
        const std::string text = json.str();
        seed("jsonprofile", "image" + std::to_string(i + 1) + ".json",
             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    // The dump with a language byte (bit 7: a script list was found) and two script codes.
    const std::array<std::uint8_t, 7> naming{0x80, 0x0C, 0x01, 0x02, 0x0C, 0x03, 0x0A};
    seed("dump", "image1-named", joined({images[0], naming}));

    // Macro records, fire records and library files.
    const auto library = macros::defaultMacroLibrary().toBytes();
    const std::span<const std::uint8_t> entry0(library.data(), macros::kLibraryEntrySize);
    seed("macros", "library-entry1", entry0.subspan(macros::kMacroNameSize));
    seed("macros", "fire-record1", std::span<const std::uint8_t>(images[0]).subspan(config::image::kFireMacroArea, 24));
    seed("macros", "library", library);

    // The PC macro library: flag byte (bit 0: the file exists), the file's length (little endian), the
    // file, then the file imported.
    const std::array<std::uint8_t, 3> withFile{0x01, static_cast<std::uint8_t>(library.size() & 0xFF),
                                               static_cast<std::uint8_t>(library.size() >> 8)};
    const std::array<std::uint8_t, 3> withoutFile{0x00, 0x00, 0x00};
    seed("macrolibrary", "default-import-entry1", joined({withFile, library, entry0}));
    seed("macrolibrary", "created-import-entry1", joined({withoutFile, entry0}));
    seed("macrolibrary", "created-import-library", joined({withoutFile, library}));

    // Fire macro script lists and raw areas.
    const std::array<std::uint8_t, 9> scripts{0x0C, 0x01, 0x02, 0x00, 0x00, 0x00, 0x0C, 0x03, 0x0A};
    seed("firescripts", "two-with-gap", scripts);
    seed("rawarea", "macro-area",
         std::span<const std::uint8_t>(images[0]).subspan(config::image::kMacroArea, config::image::kMacroAreaSize));
    seed("rawarea", "fire-area",
         std::span<const std::uint8_t>(images[0]).subspan(config::image::kFireMacroArea,
                                                          config::image::kFireMacroAreaSize));

    // Texts: the built-in language tables and layouts.
    for (const char* name : {"LANG1", "LANG2", "LANG3", "ORG", "ORG1"}) seed("texts", name, skin::skinResource(name));

    // The configuration interface's report descriptor: report id 4, seven 8-bit feature fields.
    const std::array<std::uint8_t, 18> descriptor{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x04,
                                                  0x75, 0x08, 0x95, 0x07, 0x09, 0x01, 0xB1, 0x02, 0xC0};
    seed("reportdescriptor", "mouse", descriptor);

    // Scripted mice (ScriptedMouse.h): honest throughout; the first get fails; a garbled status after
    // 200 honest gets; a short reply and a failed set early on.
    for (const char* target : {"deviceread", "devicewrite"}) {
        seed(target, "honest", Bytes{});
        seed(target, "first-get-fails", Bytes{0x02});
        seed(target, "garbled-after-200", Bytes{0xC9, 0x05, 0xEE});
        seed(target, "short-then-set-fails", Bytes{0x00, 0x33, 0x07});
    }

    // KDE's files (FuzzKdeFiles.cpp): every setting written under German, over a system folder with a
    // locked group, escapes, languages, CRLF lines and a byte order mark.
    const auto kdeSeed = [](const char* name, std::string_view files) {
        Bytes bytes{0x1F, 7, 1, 60, 12};
        bytes.insert(bytes.end(), files.begin(), files.end());
        seed("kdefiles", name, bytes);
    };
    using namespace std::string_view_literals;
    kdeSeed("plain",
            "\0[KDE]\nWheelScrollLines=6\n\0[Mouse]\nXLbInptPointerAcceleration=0.2\n\0"
            "[KDE]\nDoubleClickInterval=500\n"sv);
    kdeSeed("locked",
            "[Mouse][$i]\nXLbInptAccelProfileFlat=true\n\0[$i]\n[KDE]\nDoubleClickInterval=620\n\0"
            "[Mouse]\r\nX11LibInputXAccelProfileFlat=on\r\n\0\xEF\xBB\xBF[KDE]\nWheelScrollLines[$i]=4\n"sv);
    kdeSeed("languages",
            "\0[KDE]\nDoubleClickInterval[de]=700\n\0\0"
            "# comment\n[General]\nName=A\\sB\n[KDE]\nDoubleClickInterval=\\s500\n"
            "DoubleClickInterval[de_DE]=300\nWheelScrollLines[$d]\n"sv);
    return 0;
}
