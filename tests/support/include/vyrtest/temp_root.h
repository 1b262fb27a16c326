#pragma once
// A temporary device root: a fresh folder that VYR_ROOT points at for the
// life of the object, filled with exactly the fixture files a test needs.
#include <string>

namespace vyrtest {

class TempRoot {
public:
    TempRoot();   // creates the folder and sets VYR_ROOT
    ~TempRoot();  // removes it and restores VYR_ROOT
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::string& dir() const { return m_dir; }
    // Host path of a device path ("/factory/sys.ini" -> "<dir>/factory/sys.ini").
    std::string path(const std::string& devicePath) const;
    // Writes a fixture file (folders made as needed); returns the host path.
    std::string write(const std::string& devicePath, const std::string& content) const;
    // Makes a folder; returns the host path.
    std::string mkdir(const std::string& devicePath) const;
    bool exists(const std::string& devicePath) const;
    std::string read(const std::string& devicePath) const;

private:
    std::string m_dir;
    std::string m_oldRoot;
    bool m_hadRoot = false;
};

// A fresh empty temporary folder (removed by the destructor).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
};

// rm -rf of a folder, without following symlinks.
void removeTree(const std::string& dir);

}  // namespace vyrtest
