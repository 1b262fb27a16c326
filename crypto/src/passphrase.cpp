#include "passphrase.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>

#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace quorin {
namespace crypto {

namespace {

constexpr const char* kEnvName = "VYR_FILECRYPT_PASSPHRASE";
constexpr const char* kSettingFile = "/factory/filecrypt/passphrase";
constexpr size_t kMaxFile = 1024;

bool readSettingFile(std::string* out) {
    vyrhost::UniqueFd fd(::open(vyrhost::rootPath(kSettingFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        return false;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 077) != 0 ||
        (st.st_uid != 0 && st.st_uid != ::geteuid()) || st.st_size > static_cast<off_t>(kMaxFile)) {
        return false;
    }
    char buf[kMaxFile];
    size_t got = 0;
    for (;;) {
        ssize_t n = ::read(fd.get(), buf + got, sizeof buf - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            OPENSSL_cleanse(buf, sizeof buf);
            return false;
        }
        if (n == 0 || (got += static_cast<size_t>(n)) == sizeof buf) {
            break;
        }
    }
    size_t len = 0;
    while (len < got && buf[len] != '\n' && buf[len] != '\r') {
        ++len;
    }
    out->assign(buf, len);
    OPENSSL_cleanse(buf, sizeof buf);
    return true;
}

}  // namespace

bool loadPassphrase(std::string* out) {
    out->clear();
    const char* env = std::getenv(kEnvName);
    if (env != nullptr && env[0] != '\0') {
        out->assign(env);
        return true;
    }
    return readSettingFile(out) && !out->empty();
}

void wipe(std::string* s) {
    if (!s->empty()) {
        OPENSSL_cleanse(&(*s)[0], s->size());
    }
    s->clear();
}

}  // namespace crypto
}  // namespace quorin
