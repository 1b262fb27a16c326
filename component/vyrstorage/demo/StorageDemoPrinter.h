#pragma once
// The storage demo console's printers: storage events, the recording-device
// guide and the volume table, all on standard error.
#include <cstdio>

#include "StorageRecords.h"

#define DEMO_LOGD(fmt, ...) std::fprintf(stderr, "D/STORAGE %s [%d]" fmt, __func__, __LINE__, ##__VA_ARGS__)
#define DEMO_LOGI(fmt, ...) std::fprintf(stderr, "I/STORAGE %s [%d]" fmt, __func__, __LINE__, ##__VA_ARGS__)
#define DEMO_LOGE(fmt, ...) std::fprintf(stderr, "E/STORAGE %s [%d]" fmt, __func__, __LINE__, ##__VA_ARGS__)

void StorageCallback(int type, void* data, unsigned len, void* prev);
void showPvrDevGuideInfo(const SStoragePvrDevGuideInfo& info);
void showVolumeTable(const SConnectedDevice* devices, int count);
