/*
 * Decodes one batch of built-in pictures on a thread of its own, started by decodeAhead, and hands
 * each picture out once through takeDecodedAhead. dropDecodedAhead waits for the batch and empties
 * what is left. All three share the file-scope batch under batchLock. The lock guards the name
 * list, the future and the map, but it is released while waiting on the future, so other callers
 * are not held behind the wait.
 */
#include "skin/PicturesAhead.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "skin/AsciiText.h"
#include "skin/BuiltInPictures.h"
#include "skin/PackedPicture.h"

namespace kqm::skin {
namespace {

using Decoded = std::map<std::string, std::optional<DecodedPicture>, std::less<>>;

struct Batch {
    std::vector<std::string> names;  ///< lower case; only these are waited for
    std::shared_future<std::shared_ptr<Decoded>> pictures;
    // Set by the first decodeAhead; later calls leave the batch as it is, so there is only ever
    // one batch.
    bool started = false;
};

std::mutex batchLock;
Batch batch;

}  // namespace

void decodeAhead(std::vector<std::string> names) {
    const std::lock_guard lock(batchLock);
    if (batch.started) return;
    batch.started = true;
    for (const std::string& name : names) batch.names.push_back(toLowerAscii(name));
    // The thread works on its own copy of the names and stores them under lower-case keys. A
    // picture that fails to unpack is stored as an empty optional, so taking it gives nothing.
    batch.pictures = std::async(std::launch::async, [names = std::move(names)] {
                         auto decoded = std::make_shared<Decoded>();
                         for (const std::string& name : names)
                             (*decoded)[toLowerAscii(name)] = unpackPicture(builtInPicture(name));
                         return decoded;
                     }).share();
}

std::optional<DecodedPicture> takeDecodedAhead(std::string_view name) {
    const std::string key = toLowerAscii(name);
    std::shared_future<std::shared_ptr<Decoded>> pictures;
    {
        const std::lock_guard lock(batchLock);
        // A name outside the batch returns at once, without waiting for the decoding.
        if (std::ranges::find(batch.names, key) == batch.names.end()) return std::nullopt;
        pictures = batch.pictures;
    }
    if (!pictures.valid()) return std::nullopt;
    // Blocks until the whole batch is decoded, with the lock released; the copied future keeps the
    // shared result alive.
    const std::shared_ptr<Decoded>& decoded = pictures.get();
    const std::lock_guard lock(batchLock);
    // Extracting removes the entry, so each picture is handed out once and a second take finds
    // nothing.
    auto taken = decoded->extract(key);
    return taken.empty() ? std::nullopt : std::move(taken.mapped());
}

void dropDecodedAhead() {
    std::shared_future<std::shared_ptr<Decoded>> pictures;
    {
        const std::lock_guard lock(batchLock);
        pictures = batch.pictures;
    }
    if (!pictures.valid()) return;
    const std::shared_ptr<Decoded>& decoded = pictures.get();
    const std::lock_guard lock(batchLock);
    // Frees every picture nobody took; later takes then find no entry and return nothing.
    decoded->clear();
}

}  // namespace kqm::skin
