// Packs the skin's PNG pictures for the program: kqm_skinpack OUTPUT_FOLDER PICTURE.png...
// writes OUTPUT_FOLDER/PICTURE.kqmp for each (src/skin/PackedPicture.h). Ends with 1, naming the file,
// when a picture cannot be read, packed or written.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "skin/PackedPicture.h"
#include "skin/PngDecoder.h"

namespace {

/// Packs the picture at `source` into `folder`; what went wrong, or "" when it is written.
std::string packFile(const std::filesystem::path& source, const std::filesystem::path& folder) {
    std::ifstream in(source, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return source.string() + ": cannot be read";
    const auto picture = kqm::skin::decodePng(png);
    if (!picture) return source.string() + ": not a PNG picture the PNG library can read";
    const auto packed = kqm::skin::packPicture(*picture);
    if (!packed) return source.string() + ": cannot be packed";
    const std::filesystem::path target = folder / (source.stem().string() + ".kqmp");
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed->data()), static_cast<std::streamsize>(packed->size()));
    out.close();
    if (!out) return target.string() + ": cannot be written";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: kqm_skinpack OUTPUT_FOLDER PICTURE.png...\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "kqm_skinpack: %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    // zstd's strongest level takes its time: the pictures are packed on every core, a share each.
    const std::vector<std::filesystem::path> sources(argv + 2, argv + argc);
    const std::size_t workers = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::future<std::vector<std::string>>> shares;
    for (std::size_t worker = 0; worker < workers; ++worker) {
        shares.push_back(std::async(std::launch::async, [&sources, &folder, worker, workers] {
            std::vector<std::string> failures;
            for (std::size_t n = worker; n < sources.size(); n += workers) {
                if (std::string failure = packFile(sources[n], folder); !failure.empty())
                    failures.push_back(std::move(failure));
            }
            return failures;
        }));
    }
    int status = 0;
    for (auto& share : shares) {
        for (const std::string& failure : share.get()) {
            std::fprintf(stderr, "kqm_skinpack: %s\n", failure.c_str());
            status = 1;
        }
    }
    return status;
}
