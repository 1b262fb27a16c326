#include "flasheep_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "vyrflasheep_device.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"
#include "vyrutils/vyrhalutils.h"

namespace vyrflasheep {
namespace {
constexpr size_t kFatalBufSize = 512;
const char kBanner[] =
    "\033[31m-----Please contact software engineer!!!-----请联系软件工程师处理!!!-----\n"
    "..$...$..\n...$.$...\n....$....\n...$.$...\n..$...$..\n\033[m\n";
}  // namespace

void print(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stdout, fmt, ap);
    va_end(ap);
    std::fflush(stdout);
}

void fatalReport(const char* fmt, ...) {
    char* text = static_cast<char*>(std::calloc(1, kFatalBufSize));
    if (text == nullptr) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, kFatalBufSize - 1, fmt, ap);
    va_end(ap);
    fatalToConsole(text);
    std::free(text);
}

}  // namespace vyrflasheep

extern "C" void fatalToConsole(char* text) {
    // Appending keeps earlier reports when the console is a plain file.
    vyrhost::UniqueFd fd(open(VYR_PATH("/dev/console"), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        return;
    }
    if (text != nullptr) {
        full_write(fd.get(), text, std::strlen(text));
    }
    full_write(fd.get(), vyrflasheep::kBanner, sizeof vyrflasheep::kBanner - 1);
}
