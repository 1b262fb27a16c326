#include "vyrtest/flash_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "vyrflasheep.h"
#include "vyrhost/unique_fd.h"
#include "vyrutils/vyr_crc32.h"

namespace flasheeptest {
namespace {

uint64_t copyOffset(uint32_t blk, bool isMain) {
    return (isMain ? 0u : static_cast<uint32_t>(VYR_FLASHEEP_BACKUP_OFFSET)) +
           static_cast<uint64_t>(blk) * VYR_FLASHEEP_BLOCK_SIZE;
}

}  // namespace

FlashImage::FlashImage(uint8_t fill) {
    m_root.write("/dev/vyreep", std::string(0x100000, '\xFF'));
    m_root.write("/dev/console", "");
    m_root.mkdir("/tmp");
    Block blk = makeBlock(fill);
    for (uint32_t b = 0; b < VYR_FLASHEEP_BLOCK_COUNT; ++b) {
        writeCopy(b, true, blk);
        writeCopy(b, false, blk);
    }
}

Block FlashImage::readCopy(uint32_t blk, bool isMain) const {
    Block out(VYR_FLASHEEP_BLOCK_SIZE);
    vyrhost::UniqueFd fd(open(imagePath().c_str(), O_RDONLY | O_CLOEXEC));
    ssize_t n =
        fd ? pread(fd.get(), out.data(), out.size(), static_cast<off_t>(copyOffset(blk, isMain))) : -1;
    if (n != static_cast<ssize_t>(out.size())) {
        throw std::runtime_error("cannot read the flash image");
    }
    return out;
}

void FlashImage::writeCopy(uint32_t blk, bool isMain, const Block& data) const {
    vyrhost::UniqueFd fd(open(imagePath().c_str(), O_WRONLY | O_CLOEXEC));
    ssize_t n =
        fd ? pwrite(fd.get(), data.data(), data.size(), static_cast<off_t>(copyOffset(blk, isMain))) : -1;
    if (n != static_cast<ssize_t>(data.size())) {
        throw std::runtime_error("cannot write the flash image");
    }
}

Block FlashImage::makeBlock(uint8_t fill, const std::vector<std::pair<uint32_t, uint8_t>>& bytes) {
    Block blk(VYR_FLASHEEP_BLOCK_SIZE, fill);
    for (const auto& b : bytes) {
        blk.at(b.first) = b.second;
    }
    uint32_t crc = vyr_crc32(blk.data(), VYR_FLASHEEP_BLOCK_DATA);
    blk[508] = static_cast<uint8_t>(crc >> 24);
    blk[509] = static_cast<uint8_t>(crc >> 16);
    blk[510] = static_cast<uint8_t>(crc >> 8);
    blk[511] = static_cast<uint8_t>(crc);
    return blk;
}

bool FlashImage::checkValid(const Block& blk) {
    uint32_t stored = (static_cast<uint32_t>(blk[508]) << 24) | (static_cast<uint32_t>(blk[509]) << 16) |
                      (static_cast<uint32_t>(blk[510]) << 8) | blk[511];
    return stored == vyr_crc32(blk.data(), VYR_FLASHEEP_BLOCK_DATA);
}

}  // namespace flasheeptest
