/*
 * Keeps the parameter sections packed in one buffer and moves them between it and the image.
 * sectionHolding finds the kSections entry that covers an image offset, and at() turns that offset
 * into a buffer index. loadFromImage brings the sections in and runs their checks; storeToImage
 * writes each checksum into the buffer before copying that section out.
 */
#include "config/DataBuf.h"

#include <algorithm>
#include <stdexcept>

namespace kqm::config {

namespace {
// A linear scan of kSections; an offset that no section covers throws std::out_of_range instead of
// being mapped.
const SectionInfo& sectionHolding(std::size_t imageOffset) {
    for (const auto& info : kSections) {
        if (imageOffset >= info.imageOffset && imageOffset < info.imageOffset + info.size) return info;
    }
    throw std::out_of_range("image offset outside the parameter sections");
}
}  // namespace

std::uint8_t& DataBuf::at(std::size_t imageOffset) {
    const auto& info = sectionHolding(imageOffset);
    // The distance into the section is kept: an image offset 2 bytes past a section's start maps
    // to the buffer byte 2 past that section's dataBufOffset.
    return bytes_[info.dataBufOffset + (imageOffset - info.imageOffset)];
}

std::uint8_t DataBuf::at(std::size_t imageOffset) const {
    const auto& info = sectionHolding(imageOffset);
    return bytes_[info.dataBufOffset + (imageOffset - info.imageOffset)];
}

SectionRepairs DataBuf::loadFromImage(const DeviceImage& image) {
    SectionRepairs repairs;
    for (const auto& info : kSections) {
        const auto from = image.begin() + static_cast<std::ptrdiff_t>(info.imageOffset);
        std::copy(from, from + static_cast<std::ptrdiff_t>(info.size), section(info.id).begin());
        // Only four sections have checks; the others are copied as they are, and their fields in
        // repairs keep their defaults.
        switch (info.id) {
            case SectionId::ParameterA:
                repairs.parameterA = checkParameterASection(section(info.id).first<48>());
                break;
            case SectionId::ParameterB:
                repairs.parameterBPairs = checkParameterBSection(section(info.id).first<8>());
                break;
            case SectionId::Profile: repairs.profile = checkProfileSection(section(info.id).first<55>()); break;
            case SectionId::FireKey: repairs.fireKey = checkFireKeySection(section(info.id).first<11>()); break;
            default: break;
        }
    }
    return repairs;
}

void DataBuf::copySectionToImage(SectionId id, DeviceImage& image) const {
    const auto src = section(id);
    std::copy(src.begin(), src.end(), image.begin() + static_cast<std::ptrdiff_t>(sectionInfo(id).imageOffset));
}

// Not const: the checksums go into the buffer itself, so afterwards the buffer and the image
// agree.
void DataBuf::storeToImage(DeviceImage& image) {
    for (const auto& info : kSections) {
        writeChecksum(info.id, section(info.id));
        copySectionToImage(info.id, image);
    }
}

void DataBuf::fillAllDefaults() {
    for (const auto& info : kSections) fillDefaults(info.id, section(info.id));
}

}  // namespace kqm::config
