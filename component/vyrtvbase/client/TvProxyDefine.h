// Defines the rows of one list (see TvProxyRows.h): TV_ROWS_FILE names the
// list, TV_ROWS_CLASS the proxy class of a method list, TV_FLAT_TARGET the
// instance a flat list calls. Included once per list, so no include guard;
// the includer has TVBaseClient.h and TvResult.h.

#ifndef TV_ROWS_FILE
#error "TV_ROWS_FILE names the row list to define"
#endif
#define TV_SEND_Set(...) ::android::TVBaseClient::self().exeCmdSet(__VA_ARGS__)
#define TV_SEND_Get(...) ::android::TVBaseClient::self().exeCmdGet(__VA_ARGS__)
#define TV_SEND_Flag(...) ::android::tvFlag(::android::TVBaseClient::self().exeCmdGet(__VA_ARGS__))
#define TV_ROW(ret, name, params, how, send) \
    ret TV_ROWS_CLASS::name params {         \
        return TV_SEND_##how send;           \
    }
#define TV_FLAT(ret, name, params, call)                       \
    ret name params {                                          \
        return ::android::tvResult<ret>(TV_FLAT_TARGET->call); \
    }
#define TV_FLAT_PTR(ret, name, params, ptr, call)              \
    ret name params {                                          \
        if (ptr == nullptr) {                                  \
            return -1;                                         \
        }                                                      \
        return ::android::tvResult<ret>(TV_FLAT_TARGET->call); \
    }
#include TV_ROWS_FILE
#undef TV_SEND_Set
#undef TV_SEND_Get
#undef TV_SEND_Flag
#undef TV_ROW
#undef TV_FLAT
#undef TV_FLAT_PTR
#undef TV_ROWS_FILE
