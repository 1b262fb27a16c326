// The debug shell's reply printer and request encoder: the input holds a
// print (or parameter) format, a newline, the tags or typed words, a newline,
// then the reply bytes the TV server would send.
#include <binder/Parcel.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Printer.h"
#include "VyrParamEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t a = input.find('\n');
    size_t b = a == std::string::npos ? std::string::npos : input.find('\n', a + 1);
    if (b == std::string::npos) {
        return 0;
    }
    std::string format = input.substr(0, a);
    std::string words = input.substr(a + 1, b - a - 1);
    std::vector<std::string> tags;
    std::istringstream in(words);
    for (std::string t; in >> t;) {
        tags.push_back(t);
    }
    android::Parcel reply;
    reply.setData(reinterpret_cast<const uint8_t*>(input.data() + b + 1), input.size() - b - 1);
    reply.setDataPosition(0);
    Printer printer(reply);
    printer.fmt(format.c_str(), tags);
    (void)printer.lines();
    android::Parcel request;
    encodeParams(format, words, request);
    return 0;
}
