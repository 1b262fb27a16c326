#include "Printer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
const int kLegendRecord = 33;
const char* const kLegendTag = "brightness histogram";
const char* const kLegend =
    "test pattern 0:none 1:nine 2:white 3:black 4:colorbar\n"
    "5:eight_gray 6:test_pattern 7:crosshatch 8:red, get the pattern";

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    // Sized to the value: "%lf" of a large double runs to over 300 characters.
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    va_copy(again, ap);
    int len = vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string out(len > 0 ? static_cast<size_t>(len) : 0, '\0');
    if (len > 0) {
        vsnprintf(&out[0], out.size() + 1, fmt, again);
    }
    va_end(again);
    return out;
}
}  // namespace

Printer::Printer(const android::Parcel& reply) : mData(reply) {}

bool Printer::item(char letter, const std::string& tag, int record, std::string& line) {
    std::string value;
    switch (letter) {
        case 'd': {
            int32_t v = mData.readInt32();
            if (record == kLegendRecord && tag == kLegendTag) {
                line += std::string(kLegend) + ":" + std::to_string(v) + "\t";
                return true;
            }
            value = format("%d", v);
            break;
        }
        case 'D':
            value = format("%lld", static_cast<long long>(mData.readInt64()));
            break;
        case 'H':
            value = format("0x%02X", static_cast<unsigned>(mData.readInt32()));
            break;
        case 'f':
            value = format("%f", static_cast<double>(mData.readFloat()));
            break;
        case 'F':
            value = format("%lf", mData.readDouble());
            break;
        case 's': {
            const char* s = mData.readCString();
            value = s == nullptr ? "" : s;
            break;
        }
        case 'S':
            return true;
        default:
            return false;
    }
    line += tag + value + "\t";
    return true;
}

int Printer::fmt(const char* format, const std::vector<std::string>& tags) {
    if (format == nullptr || format[0] == '\0' || tags.empty()) {
        return -1;
    }
    const size_t letters = std::strlen(format);
    int record = 0;
    while (mData.dataAvail() > 0) {
        ++record;
        size_t before = mData.dataPosition();
        std::string line;
        for (size_t p = 0; p < tags.size() && p < letters; ++p) {
            if (!item(format[p], tags[p], record, line)) {
                return -1;
            }
        }
        mContent.push_back(line);
        if (mData.dataPosition() == before) {
            break;  // the format reads nothing: one record is all it can print
        }
    }
    const std::string separator(27, '=');
    mContent.insert(mContent.begin(), separator);
    mContent.push_back(separator);
    return 0;
}

int Printer::flush() {
    for (const std::string& line : mContent) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
    mContent.clear();
    return 0;
}
