// Writes registers of a device on an I2C bus through the TV base service.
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
const int CMD_EXTRA_SET_I2CDATA = 0xF050;

int usage() {
    std::printf("\nUsage:i2cpoke i2cNum devAddr regAddr regAddrCount length + data\n");
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && vyrhost::isHelpArg(argv[1])) {
        usage();
        return 0;
    }
    if (argc < 6) {
        return usage();
    }
    TVBaseClient& client = TVBaseClient::self();
    int v[5];  // i2cNum devAddr regAddr regAddrCount length
    if (!i2cNumbers(argv, 5, v) || v[4] < 0 || argc - 6 != v[4]) {
        return usage();
    }
    const int length = v[4];
    std::vector<int> data;
    try {
        data.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        std::printf("\nmalloc buf failure!\n");
        return -1;
    }
    if (!i2cNumbers(argv + 5, length, data.data())) {
        return usage();
    }
    // The second word counts the words after it: the three addresses and the data.
    Parcel request, reply;
    request.writeInt32(CMD_EXTRA_SET_I2CDATA);
    request.writeInt32(v[0]);
    request.writeInt32(length + 3);
    request.writeInt32(v[1]);
    request.writeInt32(v[2]);
    request.writeInt32(v[3]);
    for (int x : data) {
        request.writeInt32(x);
    }
    int rc = 0;
    if (client.invoke(request, &reply) != 0) {
        std::printf("request fail !!!\n");
        rc = 1;
    }
    std::printf("\n");
    return rc;
}
