// Reads registers of a device on an I2C bus through the TV base service.
#include <cstdio>
#include <new>
#include <vector>

#include <binder/Parcel.h>

#include "TVBaseClient.h"
#include "i2c_args.h"
#include "vyrhost/usage.h"

using android::Parcel;
using android::TVBaseClient;

namespace {
const int CMD_EXTRA_GET_I2CDATA = 0xF051;
// Far above any register file; keeps length * 4 from overflowing.
const int kMaxLength = 65536;

int usage() {
    std::printf("\nUsage:i2cpeek i2cNum devAddr regAddr regAddrCount length\n");
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && vyrhost::isHelpArg(argv[1])) {
        usage();
        return 0;
    }
    if (argc != 6) {
        return usage();
    }
    TVBaseClient& client = TVBaseClient::self();
    int v[5];  // i2cNum devAddr regAddr regAddrCount length
    if (!i2cNumbers(argv, 5, v) || v[4] < 0 || v[4] > kMaxLength) {
        return usage();
    }
    const int length = v[4];
    std::vector<int> buf;
    try {
        buf.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        std::printf("\nmalloc buf failure!\n");
        return -1;
    }
    Parcel request, reply;
    request.writeInt32(CMD_EXTRA_GET_I2CDATA);
    for (int x : v) {
        request.writeInt32(x);
    }
    if (client.invoke(request, &reply) != 0) {
        std::printf("\ni2cpeek failure!\n");
        return -1;
    }
    for (int i = 0; i < length; ++i) {
        buf[i] = reply.readInt32();
    }
    for (int i = 0; i < length; ++i) {
        std::printf("0x%08X: 0x%02X\n", static_cast<unsigned>(v[2] + i), static_cast<unsigned>(buf[i]));
    }
    std::printf("\n");
    return 0;
}
