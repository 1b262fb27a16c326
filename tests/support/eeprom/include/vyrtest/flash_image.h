#pragma once
// A formatted flash image under a temporary root, and direct looks at it.
#include <cstdint>
#include <string>
#include <vector>

#include "vyrtest/temp_root.h"

namespace flasheeptest {

using Block = std::vector<uint8_t>;

// The temporary root with "/dev/vyreep" (1 MiB), "/tmp" for the lock file and
// "/dev/console" as a plain file that collects the fatal reports.
class FlashImage {
public:
    // Every block's data is `fill`, both copies valid.
    explicit FlashImage(uint8_t fill = 0x00);

    vyrtest::TempRoot& root() { return m_root; }
    std::string imagePath() const { return m_root.path("/dev/vyreep"); }
    std::string console() const { return m_root.read("/dev/console"); }

    Block readCopy(uint32_t blk, bool isMain) const;
    void writeCopy(uint32_t blk, bool isMain, const Block& data) const;
    // A 512-byte block whose data is `data` (508 bytes, padded with `fill`) and a correct check value.
    static Block makeBlock(uint8_t fill, const std::vector<std::pair<uint32_t, uint8_t>>& bytes = {});
    static bool checkValid(const Block& blk);

private:
    vyrtest::TempRoot m_root;
};

}  // namespace flasheeptest
