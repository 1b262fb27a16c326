#include "VyrStream.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
const char kEsc = 27;
const char kBackspace = 8;
// What most terminals send for the Backspace key.
const char kDelete = 127;
const uint32_t kPerRow = 10;
const char* const kErase = "\b \b";
}  // namespace

VyrStream::VyrStream(int inFd, int outFd) : m_in(inFd), m_out(outFd) {
    m_iter = m_history.end();
    m_result[0] = '\0';
    std::memset(&m_stRestoredef, 0, sizeof m_stRestoredef);
    m_isTty = ::tcgetattr(m_in, &m_stRestoredef) == 0;
    m_stNewSetting = m_stRestoredef;
    if (m_isTty) {
        m_stNewSetting.c_lflag &= ~(ICANON | ECHO);
        m_stNewSetting.c_cc[VMIN] = 1;
        m_stNewSetting.c_cc[VTIME] = 0;
        if (m_stRestoredef.c_cc[VEOF] != _POSIX_VDISABLE) {
            m_eofChar = static_cast<char>(m_stRestoredef.c_cc[VEOF]);
        }
        SetTermios();
    }
}

VyrStream::~VyrStream() {
    ResetTermios();
}

void VyrStream::SetTermios() {
    if (m_isTty) {
        ::tcsetattr(m_in, TCSANOW, &m_stNewSetting);
    }
}

void VyrStream::ResetTermios() {
    if (m_isTty) {
        ::tcsetattr(m_in, TCSANOW, &m_stRestoredef);
    }
}

void VyrStream::RegistTab(const char* const* table, uint32_t n) {
    m_pTab = table;
    m_u32Len = table == nullptr ? 0 : n;
}

void VyrStream::put(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(m_out, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void VyrStream::escape(char c) {
    switch (keyCount) {
        case 0:
            if (c == kEsc) {
                keyCount = 1;
            }
            break;
        case 1:
            if (c == '[') {
                keyCount = 2;
            }
            break;
        default:
            if (c == 'A' || c == 'B' || c == 'C' || c == 'D') {
                if (c == 'A') {
                    historyUp();
                } else if (c == 'B') {
                    historyDown();
                }
                isDeal = true;
                keyCount = 0;
            }
            break;
    }
}

void VyrStream::showLine(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < m_strInbuffer.size(); ++i) {
        out += kErase;
    }
    out += line;
    put(out);
    m_strInbuffer = line;
}

void VyrStream::historyUp() {
    if (m_history.empty() || m_iter == m_history.begin()) {
        return;
    }
    --m_iter;
    showLine(*m_iter);
}

void VyrStream::historyDown() {
    if (m_history.empty() || m_iter == m_history.end()) {
        return;
    }
    ++m_iter;
    if (m_iter == m_history.end()) {
        return;
    }
    showLine(*m_iter);
}

bool VyrStream::complete() {
    std::vector<const char*> found;
    for (uint32_t i = 0; i < m_u32Len; ++i) {
        const char* cand = m_pTab[i];
        if (cand != nullptr && std::strncmp(cand, m_strInbuffer.c_str(), m_strInbuffer.size()) == 0) {
            found.push_back(cand);
        }
    }
    if (found.empty()) {
        return false;
    }
    if (found.size() == 1) {
        std::string cand = found[0];
        cand = cand.substr(0, kMaxLine);
        put(cand.substr(m_strInbuffer.size()));
        m_strInbuffer = cand;
        return false;
    }
    std::string out = "\n\r";
    for (size_t i = 0; i < found.size(); ++i) {
        out += found[i];
        out += '\t';
        if ((i + 1) % kPerRow == 0) {
            out += "\n\r";
        }
    }
    out += "\n\r";
    put(out);
    return true;
}

void VyrStream::append(char c) {
    if (m_strInbuffer.size() >= kMaxLine) {
        return;  // the line is full: the character is not taken
    }
    m_strInbuffer += c;
    put(std::string(1, c));
}

const char* VyrStream::finishLine() {
    if (m_history.size() > kMaxHistory - 1) {
        m_history.pop_front();
    }
    if (!m_strInbuffer.empty()) {
        m_history.push_back(m_strInbuffer);
    }
    put("\n\r");
    std::memcpy(m_result, m_strInbuffer.c_str(), m_strInbuffer.size() + 1);
    m_strInbuffer.clear();
    m_iter = m_history.end();
    return m_result;
}

const char* VyrStream::gets() {
    if (m_eof) {
        return nullptr;
    }
    if (!m_strInbuffer.empty()) {
        put(m_strInbuffer);
    }
    for (;;) {
        char c;
        ssize_t n = ::read(m_in, &c, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            m_eof = true;
            return nullptr;
        }
        escape(c);
        if (c == m_eofChar && m_strInbuffer.empty()) {
            m_eof = true;
            return nullptr;
        }
        switch (c) {
            case kBackspace:
            case kDelete:
                if (!m_strInbuffer.empty()) {
                    m_strInbuffer.pop_back();
                    put(kErase);
                }
                break;
            case '\t':
                if (complete()) {
                    isDeal = false;
                    return nullptr;
                }
                break;
            case '\n':
                isDeal = false;
                return finishLine();
            case kEsc:
            case '[':
                continue;  // the arrow flag is kept across these
            default:
                // Other control characters (Ctrl-L, Ctrl-A ...) would only corrupt the line.
                if (!isDeal && !std::iscntrl(static_cast<unsigned char>(c))) {
                    append(c);
                }
                break;
        }
        isDeal = false;
    }
}
