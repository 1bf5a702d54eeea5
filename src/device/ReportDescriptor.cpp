/*
 * Reads a HID report descriptor item by item to find each top-level collection's first usage, its
 * report ids and the byte length of its longest feature report. DescriptorReader does the whole
 * walk in its constructor. It keeps the global state with a push/pop stack, one tally per
 * top-level collection, and one shared tally for report items outside every collection. result()
 * then turns the tallies into TopLevelCollection values, from which the free functions pick a
 * feature report length.
 */
#include "device/ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace kqm::device {

namespace {

// These are the type and tag values as they sit in a short item's prefix byte: bits 0-1 are the
// data size code, bits 2-3 the type and bits 4-7 the tag.
enum : std::uint8_t { kTypeMain = 0, kTypeGlobal = 1, kTypeLocal = 2 };
enum : std::uint8_t { kTagInput = 0x08, kTagOutput = 0x09, kTagFeature = 0x0B, kTagCollection = 0x0A, kTagEnd = 0x0C };
enum : std::uint8_t {
    kTagUsagePage = 0x00,
    kTagReportSize = 0x07,
    kTagReportId = 0x08,
    kTagReportCount = 0x09,
    kTagPush = 0x0A,
    kTagPop = 0x0B
};
enum : std::uint8_t { kTagUsage = 0x00 };

/// Larger than any real report, small enough that sums over a whole descriptor cannot overflow.
constexpr std::uint64_t kBitsCap = std::uint64_t{1} << 40;

struct GlobalState {
    std::uint32_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

/// What is counted for one top-level collection while the descriptor is read.
struct CollectionTally {
    std::uint32_t usage = 0;
    std::map<std::uint8_t, std::uint64_t> featureBits;  // by report id
    std::vector<std::uint8_t> reportIds;                // in order of appearance, unique
};

// The value is read little-endian and zero-extended, so data {0x34, 0x12} gives 0x1234 and an
// empty item gives 0.
std::uint32_t unsignedData(std::span<const std::uint8_t> data) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < data.size(); ++i) value |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    return value;
}

class DescriptorReader {
public:
    explicit DescriptorReader(std::span<const std::uint8_t> descriptor) { read(descriptor); }

    [[nodiscard]] std::vector<TopLevelCollection> result() const {
        std::vector<TopLevelCollection> out;
        for (const auto& tally : tallies_) {
            TopLevelCollection c;
            c.usage = tally.usage;
            std::uint64_t longest = 0;
            // Each report id's summed bits are rounded up to whole bytes and the longest id wins.
            // For example, 7 bits under one id and 20 under another give max(1, 3) = 3.
            for (const auto& [id, bits] : tally.featureBits) longest = std::max(longest, (bits + 7) / 8);
            if (!tally.featureBits.empty()) {
                // The report id byte is added once report ids appear anywhere in the descriptor,
                // so 3 data bytes become 4.
                const std::uint64_t total = longest + (usesReportIds_ ? 1 : 0);
                c.featureReportByteLength = static_cast<std::uint16_t>(std::min<std::uint64_t>(total, 0xFFFF));
            }
            // Ids are listed only when the descriptor uses them. Otherwise every report counts as
            // id 0 and the list stays empty.
            if (usesReportIds_) {
                c.reportIds = tally.reportIds;
                std::sort(c.reportIds.begin(), c.reportIds.end());
            }
            out.push_back(std::move(c));
        }
        return out;
    }

private:
    void read(std::span<const std::uint8_t> descriptor) {
        // Size code 3 means four data bytes, not three.
        constexpr std::array<std::size_t, 4> kDataSizes{0, 1, 2, 4};
        std::size_t pos = 0;
        while (pos < descriptor.size()) {
            const std::uint8_t prefix = descriptor[pos];
            // A long item's second byte is its data size, followed by a tag byte, hence 3 + size
            // bytes in all.
            if (prefix == 0xFE) {  // long item: size, tag, data; carries nothing needed here
                if (pos + 1 >= descriptor.size()) break;
                pos += 3 + descriptor[pos + 1];
                continue;
            }
            const std::size_t size = kDataSizes[prefix & 0x03];
            // A truncated item ends the walk, and what was counted so far still makes the result.
            if (pos + 1 + size > descriptor.size()) break;  // truncated item
            const auto data = descriptor.subspan(pos + 1, size);
            const auto type = static_cast<std::uint8_t>((prefix >> 2) & 0x03);
            const auto tag = static_cast<std::uint8_t>(prefix >> 4);
            pos += 1 + size;
            if (type == kTypeGlobal) {
                global(tag, data);
            } else if (type == kTypeLocal) {
                // Only the first usage before a main item is kept, and for a collection that
                // becomes its usage. For example, Usage Page 0xFF00 followed by Usage 0x01 gives
                // 0xFF000001.
                if (tag == kTagUsage && !firstUsage_) {
                    // A four-byte usage carries its own page; a shorter one takes the current page.
                    firstUsage_ = size == 4 ? unsignedData(data) : (state_.usagePage << 16) | unsignedData(data);
                }
            } else if (type == kTypeMain) {
                main(tag);
                firstUsage_.reset();  // local items end with every main item
            }
        }
    }

    void global(std::uint8_t tag, std::span<const std::uint8_t> data) {
        switch (tag) {
            // Only the low 16 bits are kept, since the page is shifted into the high half of a
            // usage.
            case kTagUsagePage: state_.usagePage = unsignedData(data) & 0xFFFF; break;
            case kTagReportSize: state_.reportSize = unsignedData(data); break;
            case kTagReportCount: state_.reportCount = unsignedData(data); break;
            case kTagReportId:
                state_.reportId = static_cast<std::uint8_t>(unsignedData(data));
                usesReportIds_ = true;
                break;
            case kTagPush: stack_.push_back(state_); break;
            // A pop with nothing pushed is ignored and keeps the current state.
            case kTagPop:
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
                break;
            default: break;
        }
    }

    void main(std::uint8_t tag) {
        switch (tag) {
            case kTagCollection:
                // Only an outermost collection starts a tally. Nested ones just raise the depth,
                // so their items count toward their top-level collection.
                if (depth_ == 0) {
                    tallies_.push_back({firstUsage_.value_or(0), {}, {}});
                    current_ = tallies_.size() - 1;
                }
                ++depth_;
                break;
            case kTagEnd:
                // An end with no collection open is ignored, so the depth never wraps below zero.
                if (depth_ > 0 && --depth_ == 0) current_.reset();
                break;
            case kTagInput:
            case kTagOutput:
            case kTagFeature: report(tag == kTagFeature); break;
            default: break;
        }
    }

    void report(bool feature) {
        auto& tally = currentTally();
        // Input, output and feature items all list their report id, but only feature items add
        // bits.
        if (std::find(tally.reportIds.begin(), tally.reportIds.end(), state_.reportId) == tally.reportIds.end()) {
            tally.reportIds.push_back(state_.reportId);
        }
        if (!feature) return;
        // The product of two 32-bit values fits in 64 bits. Capping it and each sum at kBitsCap
        // keeps the totals from overflowing; a size of 8 with a count of 7 adds 56 bits.
        const std::uint64_t bits =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(state_.reportSize) * state_.reportCount, kBitsCap);
        auto& sum = tally.featureBits[state_.reportId];
        sum = std::min(sum + bits, kBitsCap);
    }

    /// The collection the current main item belongs to; items outside every collection share one.
    CollectionTally& currentTally() {
        if (current_) return tallies_[*current_];
        // The shared tally is created the first time an item appears outside every collection, so
        // a descriptor without such items has none.
        if (!outside_) {
            tallies_.push_back({});
            outside_ = tallies_.size() - 1;
        }
        return tallies_[*outside_];
    }

    GlobalState state_;
    std::vector<GlobalState> stack_;
    std::optional<std::uint32_t> firstUsage_;
    std::vector<CollectionTally> tallies_;
    std::optional<std::size_t> current_;  // index of the open top-level collection
    std::optional<std::size_t> outside_;  // index of the items outside every collection
    std::size_t depth_ = 0;
    bool usesReportIds_ = false;
};

}  // namespace

std::vector<TopLevelCollection> topLevelCollections(std::span<const std::uint8_t> descriptor) {
    return DescriptorReader(descriptor).result();
}

std::uint16_t featureReportByteLength(std::span<const std::uint8_t> descriptor) {
    std::uint16_t longest = 0;
    for (const auto& c : topLevelCollections(descriptor)) longest = std::max(longest, c.featureReportByteLength);
    return longest;
}

std::uint16_t featureReportByteLengthFor(std::span<const std::uint8_t> descriptor, std::uint8_t reportId) {
    const auto collections = topLevelCollections(descriptor);
    // The first collection listing the id decides. When none lists it, as when the descriptor uses
    // no report ids, the longest over all collections is taken.
    for (const auto& c : collections) {
        if (std::find(c.reportIds.begin(), c.reportIds.end(), reportId) != c.reportIds.end()) {
            return c.featureReportByteLength;
        }
    }
    std::uint16_t longest = 0;
    for (const auto& c : collections) longest = std::max(longest, c.featureReportByteLength);
    return longest;
}

}  // namespace kqm::device
