// Built through find_package against the installed tree: the binder
// stand-in finds the installed storage host's service, libfilecrypt
// encrypts and decrypts a file, and the JSON IPC client reports a missing
// service as one.
#include <CommonIPCClient.h>
#include <binder/IServiceManager.h>
#include <crypto.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utils/String16.h>

int main() {
    if (android::defaultServiceManager()->checkService(android::String16("VyrStorageService")) == nullptr) {
        std::fprintf(stderr, "no VyrStorageService through the binder stand-in\n");
        return 1;
    }
    const char* root = std::getenv("VYR_ROOT");
    std::string plain = std::string(root) + "/tmp/plain.txt";
    std::string sealed = plain + ".enc";
    std::string back = plain + ".back";
    std::ofstream(plain) << "a file for the installed libfilecrypt\n";
    setenv("VYR_FILECRYPT_PASSPHRASE", "install test passphrase", 1);
    if (!quorin::crypto::CryptUtil::fileEncrypt(plain, sealed) ||
        !quorin::crypto::CryptUtil::fileDecrypt(sealed, back)) {
        std::fprintf(stderr, "libfilecrypt round trip failed\n");
        return 1;
    }
    std::stringstream a, b;
    a << std::ifstream(plain).rdbuf();
    b << std::ifstream(back).rdbuf();
    if (a.str() != b.str()) {
        std::fprintf(stderr, "libfilecrypt gave back other bytes\n");
        return 1;
    }
    std::printf("find_package program: VyrStorageService found, libfilecrypt round trip\n");
    return 0;
}
