#pragma once
// A private folder for the targets that read and write files: made with mkdtemp under the temporary
// folder ($TMPDIR, else /tmp) when a target starts, emptied before every input, removed at exit (a crash
// leaves it behind). The user's data folder is never touched. TMPDIR=/dev/shm keeps the many small writes off the disk.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzCheck.h"
#include "files/FileIo.h"

namespace kqm::fuzz {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kqm-fuzz-XXXXXX").string();
        KQM_FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    /// Empties the folder for the next input.
    void clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
    }

    /// Writes `bytes` into the file `name` of the folder and returns its path.
    std::filesystem::path write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        const auto file = path_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        KQM_FUZZ_CHECK(out.good());
        return file;
    }

    /// The folder of the running target; libFuzzer ends with exit(), which runs this destructor.
    static const TempFolder& instance() {
        static const TempFolder folder;
        return folder;
    }

private:
    std::filesystem::path path_;
};

/// The bytes of a file, all of them.
[[nodiscard]] inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    KQM_FUZZ_CHECK(files::readFilePrefix(file, std::filesystem::file_size(file), bytes).ok());
    return bytes;
}

}  // namespace kqm::fuzz
