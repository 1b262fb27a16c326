#ifndef AMLAPI_HDMI_H
#define AMLAPI_HDMI_H
// The HDMI wrapper unit: EDID storage of the receiver and HDCP key
// installation through the secure store's provisioning tool.
#include <linux/types.h>

#ifdef __cplusplus
extern "C" {
#endif
// Install an HDCP 1.4 / 2.2 key: 0, or -1 when the key file cannot be
// written or the tool refuses the key. `updatenow` is not used.
int SetHDCPKeyFromBuffer(unsigned char* hdcp_key_buf, int length, int updatenow);
int SetHDCP22KeyFromBuffer(unsigned char* hdcp_key_buf, int length, int updatenow);
int SetHDMIEdid(int edidBinCount, char* data, int edidType);
int SetHDMIEdidFromBuffer(unsigned char* hdmi_edid_buf, int port_id);
// Kept for the interface: SetHDMIEdidSwitch and SetHDCPKey answer -1, the
// burn queries 0; nothing changes.
int SetHDMIEdidSwitch(char* edidVerStr, char* portid);
int SetHDCPKey(int updatenow);
unsigned int is_key_burn(const char* key_name);
unsigned int v2_key_burn(const __u8* keyVal, unsigned int keyValLen);
void refrsehHdcp22Key();
#ifdef __cplusplus
}  // extern "C"
#endif

// Key files of the layer's own callers, by device path (the root prefix is
// applied here).
//
// Writes `length` bytes of `buf` to a new file readable by its owner only: a
// file already at `path` is removed first and a link there is never
// followed. 0, or -1 for a null buffer, a negative length or a file that
// cannot be written (nothing is left behind then).
int writeKeyFile(const char* path, const unsigned char* buf, int length);
// Runs the provisioning tool on the key file with the key type ("0x33"):
// 0 when it exits with 0, else -1.
int provisionKeyFile(const char* type, const char* path);
// Removes a key file after its install.
void removeKeyFile(const char* path);

#endif  // AMLAPI_HDMI_H
