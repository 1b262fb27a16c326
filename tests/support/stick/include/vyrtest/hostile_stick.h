#pragma once
// A USB stick as a hostile user fills it: on a fresh tmpfs (root), or in the
// folder as it is otherwise (then without the device node). Every entry that
// is no regular file of its own, next to odd names of real files.
#include <functional>
#include <string>
#include <vector>

#include "vyrtest/temp_root.h"

namespace vyrtest {

enum class StickEntry {
    Fifo,           // nobody ever writes it: an open for reading waits for ever
    Socket,         // a socket inode
    Device,         // a character device node of /dev/zero's numbers (root only)
    LinkToDevZero,  // a symbolic link to /dev/zero
    LinkOutside,    // a symbolic link to a real file outside the stick
    LinkLoop,       // a link to itself
    DirLoop,        // a folder link to the stick's own folder (no extension)
    Sparse,         // a 300 MB sparse regular file
    LongName,       // a real file whose name is 255 bytes long
    NewlineName,    // a real file with a newline in its name
    BadUtf8Name,    // a real file whose name is not UTF-8
    DashName,       // a real file whose name begins with "-"
};

struct StickItem {
    StickEntry kind;
    std::string name;  // inside the folder it was made in
    bool real;         // a regular file holding the content: a reader may read it
};

const char* stickEntryName(StickEntry kind);

class HostileStick {
public:
    // `dir` is made when missing; a tmpfs is mounted on it when that works.
    explicit HostileStick(const std::string& dir);
    ~HostileStick();
    HostileStick(const HostileStick&) = delete;
    HostileStick& operator=(const HostileStick&) = delete;

    const std::string& dir() const { return m_dir; }
    bool mounted() const { return m_mounted; }

    // Makes every kind in the sub-folder `sub` of the stick (made when missing),
    // names ending in `ext`; the real ones and the outside link's target hold
    // `content`. Returns what it made (a kind it could not make is left out).
    std::vector<StickItem> populate(const std::string& ext, const std::string& content,
                                    const std::string& sub = "");

    // The watchdog of a reader: runs `step` on its own thread and answers true
    // when it returned within `ms`. Otherwise every FIFO of the stick is opened
    // and closed for writing, so a reader blocked on one sees end of file and
    // the step still ends; the answer is then false.
    bool returnsWithin(const std::function<void()>& step, int ms = 10000);

    // The outside targets still hold what they held, and nothing was added beside them.
    bool outsideUntouched() const;
    const std::string& outsideDir() const { return m_outside.dir(); }

private:
    std::string m_dir;
    bool m_mounted = false;
    TempDir m_outside;
    std::vector<std::pair<std::string, std::string>> m_outsideFiles;
    std::vector<std::string> m_fifos;
};

// Peak resident memory of this process in KiB since the last resetPeakRss()
// (VmHWM of /proc/self/status); -1 when unknown.
long peakRssKb();
long currentRssKb();
void resetPeakRss();

}  // namespace vyrtest
