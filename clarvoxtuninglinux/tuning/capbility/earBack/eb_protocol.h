#pragma once
// Frames to the karaoke HAL server: "ClarvoxTuning", version 1, 0, the
// big-endian length (payload + 4), category, sub-command, the payload of
// "name=value;" pairs, then two check bytes over category and sub-command.
#include <cstddef>

enum EB_PROTOCOL_CATEGORY {
    EB_PROTOCOL_CATEGORY_CTRL = 0,
    EB_PROTOCOL_CATEGORY_AEF_CTRL = 1,
};

enum MessageAefCtrlSubCmd {
    MSG_AEF_SUB_CMD_PARAMS = 0,
    MSG_AEF_SUB_CMD_SWITCH = 1,
};

#define EB_PROTOCOL_MAGIC "ClarvoxTuning"
#define EB_PROTOCOL_MAGIC_SIZE 13
#define EB_PROTOCOL_VERSION 1
#define EB_PROTOCOL_HEADER_SIZE 19
// Header and check bytes around the payload.
#define EB_PROTOCOL_OVERHEAD 21

// Capacities of a control frame and of a parameter frame.
#define EB_CTRL_MESSAGE_CAPACITY 512
#define EB_PARAMS_MESSAGE_CAPACITY 4096
// Longest key-value list a parameter frame carries.
#define EB_PARAMS_LIST_MAX 1000
// Size of the buffer a key-value list is built in.
#define EB_PARAMS_LIST_SIZE 4096
// Scene id of the global parameters; sound-effect parameters carry 0.
#define EB_SCENE_GLOBAL 255
#define EB_SCENE_EFFECT 0

// Writes the frame of `n` payload bytes into `out` (zero-filled first); the
// frame length n + 21, or -1 (logged) when it exceeds `capacity`.
int composeMessage(int category, int sub, const char* payload, int n, char* out, int capacity);

// Appends "name=value;" to the NUL-terminated list in `list` (of `size`
// bytes) when it fits; else logs and skips it. 0, or -1 when skipped.
int appendParam(char* list, size_t size, const char* name, int value);

// A parameter frame (category 1, sub-command 0) of "sceneId=<scene>;" and
// `list`; its length, or -1 (logged) for a list over 1000 characters or a
// frame over `capacity`.
int packageParamsMessage(int sceneId, const char* list, char* out, int capacity);
