#pragma once
// The storage client API: one call per storage command. Queued commands
// answer whether the service took them; their outcome arrives later as a
// storage event at the listener. Without the service every call reads an
// empty reply: false, 0 or an empty string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

#include "StorageEventCodes.h"
#include "StorageRecords.h"

// (event code, data, length, user pointer); the data is valid only during the call.
typedef void (*StorageEventCallback)(int event, void* data, unsigned int len, void* user);

class VyrStorageManager {
public:
    static VyrStorageManager* instance();
    virtual ~VyrStorageManager();

    bool getAllocatableBytes(std::string storageUuid);
    bool getStorageVolume(std::string file);
    bool getStorageVolumes();
    bool getUuidForPath(std::string mountPoint);
    bool format(std::string devName);
    bool benchmark(std::string mountPoint);
    bool cancelBenchmark();
    bool setAllPartition(unsigned char* diskid, int len);
    bool getDevSize(std::string path, int size);
    bool getDevUsedSize(std::string path, int size);
    // The first byte of `path` is the protection flag the service reads.
    bool setProtected(std::string path, int len);
    bool extractCover(std::string sourceFolder, std::string fileName);
    bool startHdd();
    bool shutdown(unsigned char data);
    bool getVolumeState(std::string mountPoint);
    bool getStorageLowBytes(std::string path);
    bool getStorageFullBytes(std::string path);
    int64_t getPartitionTotalSize(const char* path);
    int64_t getPartitionUsedSize(const char* path);
    bool getPvrDevState();
    void pvrDevSizeLimit(uint32_t size);
    uint32_t pvrDevSizeLimit();
    uint64_t GetDiskTotalSize(const char* diskId);
    bool MarkPvrDev(const char* diskId, bool isFormat);
    std::string GetPvrMountPath();
    std::string GetPartitionFsType(const char* partitionId);
    EStoragePvrFlag CheckDevAvailForPvr(const char* diskId);
    int GetPvrDevGuideInfo(SStoragePvrDevGuideInfo& stPvrGuideInfo);
    bool readDir(std::string path, int len, unsigned short aCmdID);
    bool getDirSize(std::string path);
    bool copy(std::string srcPath, int len);
    bool writeFile(const char* pPath, void* buf, int size);
    int systemCmd(const char* cmd, int len);
    int systemCmd(const char* cmd, int cmdLen, char* retBuf, int size);
    int vyrChmod(const char* path, mode_t mode);
    bool mount(std::string devName);
    bool unmount(std::string volId);
    int vyrOpen(const char* pathname, int flags, mode_t mode);
    int vyrClose(int fd);
    ssize_t vyrWrite(int fd, void* buf, size_t bytes);
    ssize_t vyrRead(int fd, void* buf, size_t count);
    bool copyFile(const char* pSrcPath, const char* pDstPath);
    bool copyDir(const char* pSrcPath, const char* pDstPath);
    bool createDir(const char* pPath, int len);
    bool deleteFile(const char* pPath, int len);
    bool deleteDir(const char* pPath, int mode, int len);
    bool move(const char* pSrc, const char* pDst, bool isPvrRec);
    bool renameFile(const char* pSrc, const char* pDst, bool isPvrRec);
    bool vyrSync(int fd);

    bool setListener(StorageEventCallback pCallback);
    bool removeListener();

private:
    VyrStorageManager() = default;
};
