#pragma once
// The engine's view of the platform: its leveled printf logger, the one
// platform property it reads, and the reader of its configuration files.

// Tag that every engine message starts with.
#define QV_TAG "ClarvoxTuningLinux"

enum QvLogLevel {
    QvLogLevel_VERBOSE = 0,
    QvLogLevel_DEBUG = 1,
    QvLogLevel_INFO = 2,
    QvLogLevel_WARNING = 3,
    QvLogLevel_ERROR = 4,
    QvLogLevel_COUNT = 5,
};

// Prints the formatted text (cut to 1023 characters) to stdout when `level`
// is at or above the minimum level; 0.
int qv_vyr_platform_log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Sets the minimum level for 0..4 and ignores other values; 0.
int setLoggerLevel(int level);
int qvSetLoggerLevel(int level);

typedef struct LoggerTag {
    int mFactoryInited;
    int (*setLevel)(int level);
    char reserved[64];
} Logger;
Logger* getLoggerInstance();

// "[tag]function: ..." messages; the format names both.
#define QV_LOG(level, fmt, ...) qv_vyr_platform_log(level, fmt, QV_TAG, __func__, ##__VA_ARGS__)
#define QVLOGV(fmt, ...) QV_LOG(QvLogLevel_VERBOSE, fmt, ##__VA_ARGS__)
#define QVLOGD(fmt, ...) QV_LOG(QvLogLevel_DEBUG, fmt, ##__VA_ARGS__)
#define QVLOGI(fmt, ...) QV_LOG(QvLogLevel_INFO, fmt, ##__VA_ARGS__)
#define QVLOGW(fmt, ...) QV_LOG(QvLogLevel_WARNING, fmt, ##__VA_ARGS__)
#define QVLOGE(fmt, ...) QV_LOG(QvLogLevel_ERROR, fmt, ##__VA_ARGS__)
// "[tag]..." messages that carry no function name.
#define QVLOG_TAG(level, fmt, ...) qv_vyr_platform_log(level, fmt, QV_TAG, ##__VA_ARGS__)

// Only "quorin.out.devicetype" exists ("arc" or "speaker"); 0, or -1 for any
// other name or when the platform cannot answer.
int qv_property_get(const char* name, char* value, int size);

// The platform's current sound output (a SndOutputMode value) from the
// platform client; false when it does not answer (also before its init()).
bool qv_platform_sound_output_mode(int* mode);

// Whole file into a new NUL-terminated buffer (free() it), or null.
char* read_config_from_path(const char* path);
// The file `file` of the configuration folder `dir` below the engine's
// configuration base directory, or null.
char* read_config_for_channel(const char* dir, const char* file);

// Configuration base directory (a device path; opened through the root prefix).
#define QV_CONFIG_BASE_DIR "/orvell/third/ferrant/"
// Longest configuration path the engine opens.
#define QV_CONFIG_PATH_MAX 255
