// HDMI wrapper unit: EDID storage and HDCP key installation.
#include "amlapi_hdmi.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <log/log.h>

#include "vyrhost/atomic_file.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/edid.h"

#undef LOG_TAG
#define LOG_TAG "src_hdmi"

namespace {

const char kProvisionTool[] = "/usr/bin/tee_provision";
const char kHdcp14KeyFile[] = "/data/hdcp14_0.bin.enc";
const char kHdcp22KeyFile[] = "/data/hdcp22.bin.enc";

// Key file, tool, HDCP service, then the file goes: the install of one HDCP key.
int installHdcpKey(const char* type, const char* path, unsigned char* buf, int length) {
    if (writeKeyFile(path, buf, length) != 0) {
        ALOGE("%s, can not write the key file %s", __func__, path);
        return -1;
    }
    ::sync();
    int result = provisionKeyFile(type, path);
    ::sync();
    vyrhost::RunOptions background;
    background.wait = false;
    vyrhost::runProgram({"tee_hdcp"}, background);
    removeKeyFile(path);
    return result;
}

}  // namespace

int writeKeyFile(const char* path, const unsigned char* buf, int length) {
    if (path == nullptr || buf == nullptr || length < 0) {
        return -1;
    }
    std::string file = vyrhost::rootPath(path);
    // A stale file may carry a wider mode or be a planted link: start afresh.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        ALOGE("%s, can not remove the old %s", __func__, path);
        return -1;
    }
    vyrhost::UniqueFd fd(vyrhost::retryEintr([&] {
        return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    }));
    if (!fd) {
        ALOGE("%s, can not create %s", __func__, path);
        return -1;
    }
    // On the medium before anyone reads it: the exported buffer updates
    // have no sync of their own after this.
    if (!vyrhost::writeFull(fd.get(), buf, static_cast<size_t>(length)) || ::fsync(fd.get()) != 0) {
        ALOGE("%s, can not write %s", __func__, path);
        fd.reset();
        ::unlink(file.c_str());
        return -1;
    }
    return 0;
}

int provisionKeyFile(const char* type, const char* path) {
    int status =
        vyrhost::runProgram({vyrhost::rootPath(kProvisionTool), "-t", type, "-i", vyrhost::rootPath(path)});
    if (status != 0) {
        ALOGE("%s, tee_provision -t %s failed: %d", __func__, type, status);
        return -1;
    }
    return 0;
}

void removeKeyFile(const char* path) {
    ::unlink(VYR_PATH(path));
    ::sync();
}

extern "C" {

int SetHDCPKeyFromBuffer(unsigned char* hdcp_key_buf, int length, int) {
    return installHdcpKey("0x33", kHdcp14KeyFile, hdcp_key_buf, length);
}

int SetHDCP22KeyFromBuffer(unsigned char* hdcp_key_buf, int length, int) {
    return installHdcpKey("0x34", kHdcp22KeyFile, hdcp_key_buf, length);
}

int SetHDMIEdid(int edidBinCount, char* data, int edidType) {
    return SSMSetHDMIEdid(edidBinCount, data, edidType);
}

int SetHDMIEdidFromBuffer(unsigned char* hdmi_edid_buf, int port_id) {
    return SSMSetHDMIEdidFromBuffer(hdmi_edid_buf, port_id);
}

int SetHDMIEdidSwitch(char* edidVerStr, char* portid) {
    ALOGD("%s, edidVerStr=[%s], portid=[%s] \n", __func__, edidVerStr != nullptr ? edidVerStr : "",
          portid != nullptr ? portid : "");
    return -1;
}

int SetHDCPKey(int) {
    return -1;
}

unsigned int is_key_burn(const char*) {
    return 0;
}

unsigned int v2_key_burn(const __u8*, unsigned int) {
    return 0;
}

void refrsehHdcp22Key() {}

}  // extern "C"
