#pragma once
// Failure of reading the debug shell's command files; carries the text the
// shell prints.
#include <string>

class VyrIOException {
public:
    explicit VyrIOException(const std::string& text) : m_text(text) {}
    const std::string& get() const { return m_text; }

private:
    std::string m_text;
};
