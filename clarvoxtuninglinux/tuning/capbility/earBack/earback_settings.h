#pragma once
// Settings of the ear-back side that belong to its outside peers: the kernel
// driver's handshake constant and microphone answer, and the HAL server's
// socket name and expected owner. Each is an environment value with a
// project default.
#include <cstdint>
#include <string>
#include <sys/types.h>

// 32-bit handshake constant shared with the kernel driver (decimal or 0x hex).
#define QV_EB_KEY_ENV "VYR_KARAOKE_HANDSHAKE_KEY"
// Text the microphone handshake writes back; its one "%x" stands for the
// answer in lowercase hexadecimal, everything else is literal.
#define QV_EB_MIC_PATTERN_ENV "VYR_KARAOKE_MIC_PATTERN"
// Abstract socket name of the karaoke HAL server.
#define QV_EB_SOCKET_ENV "VYR_KARAOKE_HAL_SOCKET"
// Uid the HAL server must run under; unset: root or this process's own uid.
#define QV_EB_SERVER_UID_ENV "VYR_KARAOKE_HAL_UID"

#define QV_EB_DEFAULT_SOCKET_NAME "com.ferrant.clarvox.qvLocalSocket"

// The handshake constant; false (logged without the value) for a bad setting.
bool qvEarBackHandshakeKey(uint32_t* key);
// The microphone answer for `answer`; false (logged) when the pattern setting
// does not hold exactly one "%x".
bool qvEarBackMicAnswer(uint32_t answer, std::string* text);
// The HAL server's abstract socket name.
std::string qvEarBackSocketName();
// Whether a server running under `uid` may receive the engine's frames.
bool qvEarBackServerUidAllowed(uid_t uid);
