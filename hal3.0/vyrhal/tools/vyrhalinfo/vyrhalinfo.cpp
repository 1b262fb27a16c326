// Starts the hardware layer the way a TV service does: initialise, read the
// version, take every controller from the factory, shut down. Prints one line
// per step; exits non-zero when a controller is missing.
#include <cstdio>
#include <cstring>

#include "VyrCommonHal.h"

namespace {

struct Getter {
    const char* name;
    const void* (*get)();
};

const Getter kGetters[] = {
#define VYRHAL_AREA(Dir, Name, Getter) \
    {"getCommon" #Getter "Interface",  \
     [] { return static_cast<const void*>(VyrCommonHal::getCommon##Getter##Interface()); }},
#include "vyrhal_areas.def"
};

int usage(const char* program) {
    fprintf(stderr, "usage: %s\n  starts libvyrhal, lists its controllers and shuts it down\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0) {
            usage(argv[0]);
            return 0;
        }
        fprintf(stderr, "%s: unexpected argument '%s'\n", argv[0], argv[1]);
        return usage(argv[0]);
    }

    printf("init: %d\n", VyrCommonHal::VyrhalCommonInit());
    U32 major = 0;
    U32 minor = 0;
    S32 result = VyrCommonHal::VyrhalCommonGetVersion(&major, &minor);
    printf("version: %u.%u (result %d)\n", major, minor, result);

    int missing = 0;
    for (const Getter& getter : kGetters) {
        const void* object = getter.get();
        printf("%s: %s\n", getter.name, object != nullptr ? "ok" : "missing");
        if (object == nullptr) {
            ++missing;
        }
    }
    printf("deinit: %d\n", VyrCommonHal::VyrhalCommonDeInit());
    fflush(stdout);
    if (missing != 0) {
        fprintf(stderr, "%d controllers missing\n", missing);
        return 1;
    }
    return 0;
}
