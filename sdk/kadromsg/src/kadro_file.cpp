#include "KadroFile.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/swap.h>
#include <unistd.h>

#include "vyrhost/unique_fd.h"

namespace utils {
namespace file {

int remove(const std::string& path) {
    return ::remove(path.c_str());
}

int swapoff(const std::string& path) {
    return ::swapoff(path.c_str());
}

bool isFileExisting(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool createFile(const std::string& path) {
    vyrhost::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    return fd.valid();
}

}  // namespace file
}  // namespace utils
