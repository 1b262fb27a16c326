#pragma once
// Input lines of the debug shell from a raw terminal: echo, backspace, a
// history on the arrow keys and Tab completion against a candidate table.
#include <termios.h>

#include <cstdint>
#include <list>
#include <vector>
#include <string>

class VyrStream {
public:
    // Longest line handed out; further characters of a line are not taken.
    static const size_t kMaxLine = 1023;
    static const size_t kMaxHistory = 10000;

    // Takes the terminal of `inFd` (standard input by default) into raw mode
    // when it is one; output goes to `outFd`.
    explicit VyrStream(int inFd = 0, int outFd = 1);
    ~VyrStream();  // restores the terminal
    VyrStream(const VyrStream&) = delete;
    VyrStream& operator=(const VyrStream&) = delete;

    // Both only call tcsetattr, so signal handlers may use them.
    void SetTermios();
    void ResetTermios();

    // The table stays owned by the caller and must outlive the next gets().
    void RegistTab(const char* const* table, uint32_t n);

    // One line (valid until the next call), or null when a Tab press listed
    // several candidates or the input ended (see isEOF).
    const char* gets();
    bool isEOF() const { return m_eof; }

private:
    void put(const std::string& text);
    void escape(char c);
    void historyUp();
    void historyDown();
    void showLine(const std::string& line);
    bool complete();
    void append(char c);
    const char* finishLine();

    const char* const* m_pTab = nullptr;
    uint32_t m_u32Len = 0;
    std::list<std::string> m_history;
    std::string m_strInbuffer;
    std::list<std::string>::iterator m_iter;
    struct termios m_stRestoredef;
    struct termios m_stNewSetting;

    int m_in;
    int m_out;
    bool m_isTty = false;
    bool m_eof = false;
    char m_eofChar = 4;   // Ctrl-D on an empty line ends the input
    int keyCount = 0;     // 0, 1 after ESC, 2 after ESC "["
    bool isDeal = false;  // the current character completed an arrow key
    char m_result[kMaxLine + 1];
};
