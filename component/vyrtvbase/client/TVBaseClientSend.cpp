#define LOG_TAG "TVBaseService@Client"

#include <log/log.h>
#include <utils/String16.h>

#include "TVBaseClient.h"

// Every request: interface token, command code, arguments. Replies start with
// an int32 status word; a reply too short to hold it is a failed request.

namespace android {

namespace {
const String16 kInterface("android.ITVBaseService");

class Request {
public:
    explicit Request(int cmd) {
        mData.writeInterfaceToken(kInterface);
        mData.writeInt32(cmd);
    }
    Request& i(int v) {
        mData.writeInt32(v);
        return *this;
    }
    Request& s(const char* v) {
        mData.writeCString(v != nullptr ? v : "");
        return *this;
    }
    Request& p(const Parcel& arg) {
        mData.appendFrom(&arg, 0, arg.dataSize());
        return *this;
    }
    Request& raw(const void* data, size_t n) {
        mData.write(data, n);
        return *this;
    }
    const Parcel& parcel() const { return mData; }

private:
    Parcel mData;
};

// Sends and checks the transport and the reply's length; false on failure.
bool send(const Request& req, Parcel* reply) {
    if (TVBaseClient::self().invoke(req.parcel(), reply) != NO_ERROR) {
        return false;
    }
    if (reply->dataSize() < sizeof(int32_t)) {
        return false;
    }
    reply->setDataPosition(0);
    return true;
}

status_t status(const Request& req) {
    Parcel reply;
    if (!send(req, &reply)) {
        ALOGE("invoke failure\n");
        return -1;
    }
    return reply.readInt32();
}

status_t value(const Request& req) {
    Parcel reply;
    if (!send(req, &reply) || reply.readInt32() != 0 || reply.dataAvail() < sizeof(int32_t)) {
        return -1;
    }
    return reply.readInt32();
}

status_t copy(const Request& req, Parcel& result, bool logRefusal = false) {
    Parcel reply;
    if (!send(req, &reply)) {
        return -1;
    }
    if (reply.readInt32() != 0) {
        if (logRefusal) {
            ALOGE("invoke failure\n");
        }
        return -1;
    }
    result.setData(reply.data() + sizeof(int32_t), reply.dataSize() - sizeof(int32_t));
    result.setDataPosition(0);
    return 0;
}
}  // namespace

status_t TVBaseClient::exeCmdSet(int cmd) {
    return status(Request(cmd));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a) {
    return status(Request(cmd).i(a));
}
status_t TVBaseClient::exeCmdSet(int cmd, char* s) {
    return status(Request(cmd).s(s));
}
status_t TVBaseClient::exeCmdSet(int cmd, const char* s) {
    return status(Request(cmd).s(s));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a, const char* s) {
    return status(Request(cmd).i(a).s(s));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a, const char* s1, const char* s2) {
    return status(Request(cmd).i(a).s(s1).s(s2));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a, int b, const char* s) {
    return status(Request(cmd).i(a).i(b).s(s));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a, int b, const char* s, int c) {
    return status(Request(cmd).i(a).i(b).s(s).i(c));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a, int b) {
    return status(Request(cmd).i(a).i(b));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a, int b, int c) {
    return status(Request(cmd).i(a).i(b).i(c));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a, int b, int c, int d) {
    return status(Request(cmd).i(a).i(b).i(c).i(d));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a, int b, int c, int d, int e) {
    return status(Request(cmd).i(a).i(b).i(c).i(d).i(e));
}
status_t TVBaseClient::exeCmdSet(int cmd, const char* s1, const char* s2, const char* s3, const char* s4) {
    return status(Request(cmd).s(s1).s(s2).s(s3).s(s4));
}
status_t TVBaseClient::exeCmdSet(int cmd, const char* s, int a, int b, int c, int d) {
    return status(Request(cmd).s(s).i(a).i(b).i(c).i(d));
}
status_t TVBaseClient::exeCmdSet(int cmd, const Parcel& arg) {
    return status(Request(cmd).p(arg));
}
status_t TVBaseClient::exeCmdSet(int cmd, int a, int b, const Parcel& arg) {
    return status(Request(cmd).i(a).i(b).p(arg));
}
status_t TVBaseClient::exeCmdSet(int cmd, const Parcel& write, Parcel& result) {
    return copy(Request(cmd).p(write), result, true);
}

status_t TVBaseClient::exeCmdGet(int cmd) {
    return value(Request(cmd));
}
status_t TVBaseClient::exeCmdGet(int cmd, int a) {
    return value(Request(cmd).i(a));
}
status_t TVBaseClient::exeCmdGet(int cmd, int a, int b) {
    return value(Request(cmd).i(a).i(b));
}
status_t TVBaseClient::exeCmdGet(int cmd, int a, int b, int c) {
    return value(Request(cmd).i(a).i(b).i(c));
}
status_t TVBaseClient::exeCmdGet(int cmd, Parcel& result) {
    return copy(Request(cmd), result);
}
status_t TVBaseClient::exeCmdGet(int cmd, int a, Parcel& result) {
    return copy(Request(cmd).i(a), result);
}
status_t TVBaseClient::exeCmdGet(int cmd, int a, int b, Parcel& result) {
    return copy(Request(cmd).i(a).i(b), result);
}
status_t TVBaseClient::exeCmdGet(int cmd, int a, int b, int c, Parcel& result) {
    return copy(Request(cmd).i(a).i(b).i(c), result);
}
status_t TVBaseClient::exeCmdGet(int cmd, int doFlag, int param, int dataSize, int* size, uint8_t* data,
                                 Parcel& result) {
    // Refused before anything is sent: the block would be read from nowhere.
    if (size == nullptr || dataSize < 0 || (data == nullptr && dataSize > 0)) {
        return -1;
    }
    Request req(cmd);
    req.i(doFlag).i(param).i(dataSize).i(*size);
    if (dataSize > 0) {
        req.raw(data, static_cast<size_t>(dataSize));
    }
    return copy(req, result);
}

}  // namespace android
