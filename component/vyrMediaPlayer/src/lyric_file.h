#pragma once
// Text coding of a lyric file, told from its first two bytes.

typedef enum {
    ANSI = 0,
    Unicode = 1,
    Unicode_BigEndian = 2,
    UTF_8 = 3,
} TXT_CodeMode;

// `text` holds at least two bytes (or a shorter, NUL-terminated text).
TXT_CodeMode getTxtCodingMode(const unsigned char* text);
