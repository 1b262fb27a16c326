#include "vyrtest/capture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace vyrtest {

CaptureFd::CaptureFd(int fd) : m_fd(fd) {
    std::fflush(stdout);
    std::fflush(stderr);
    char name[] = "/tmp/vyrcapXXXXXX";
    m_file = ::mkstemp(name);
    if (m_file >= 0) {
        ::unlink(name);
        m_saved = ::dup(fd);
        ::dup2(m_file, fd);
    }
}

CaptureFd::~CaptureFd() {
    finish();
}

std::string CaptureFd::finish() {
    if (m_done) {
        return m_text;
    }
    m_done = true;
    std::fflush(stdout);
    std::fflush(stderr);
    if (m_file < 0) {
        return m_text;
    }
    ::dup2(m_saved, m_fd);
    ::close(m_saved);
    ::lseek(m_file, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(m_file, buf, sizeof buf)) > 0) {
        m_text.append(buf, static_cast<size_t>(n));
    }
    ::close(m_file);
    return m_text;
}

CaptureOutput::CaptureOutput() : m_out(1), m_err(2) {}

void CaptureOutput::finish() {
    if (!m_done) {
        m_done = true;
        m_outText = m_out.finish();
        m_errText = m_err.finish();
    }
}

std::string CaptureOutput::out() {
    finish();
    return m_outText;
}

std::string CaptureOutput::err() {
    finish();
    return m_errText;
}

}  // namespace vyrtest
