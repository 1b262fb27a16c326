#pragma once
// Captures what this process writes to a file descriptor (1 or 2) while the
// object lives, through a temporary file so that large output never blocks.
#include <string>

namespace vyrtest {

class CaptureFd {
public:
    explicit CaptureFd(int fd);
    ~CaptureFd();
    CaptureFd(const CaptureFd&) = delete;
    CaptureFd& operator=(const CaptureFd&) = delete;
    // Stops capturing (idempotent) and returns all that was written.
    std::string finish();

private:
    int m_fd;
    int m_saved = -1;
    int m_file = -1;
    bool m_done = false;
    std::string m_text;
};

// Captures stdout and stderr together.
class CaptureOutput {
public:
    CaptureOutput();
    std::string out();  // stdout text (finishes the capture)
    std::string err();  // stderr text (finishes the capture)

private:
    void finish();
    CaptureFd m_out;
    CaptureFd m_err;
    bool m_done = false;
    std::string m_outText;
    std::string m_errText;
};

}  // namespace vyrtest
