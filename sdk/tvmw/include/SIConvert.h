#pragma once
// Conversions between the middleware's codes and the browser SDK's.
#include "TvmwTypes.h"

// The SDK id type of a receive mode (10 cable, 11 satellite, 12 terrestrial,
// 14 to 16 their second generations); 0 for none.
unsigned short ConvertToTypeID(FeReceiveMode mode);
// The receive mode of an SDK id type; FE_RECEIVE_NONE when unknown.
FeReceiveMode ConvertToFeReceiveMode(unsigned short idType);
// The MIME type of an audio format; never null.
const char* ConvertAudioFormatToMime(EDvbAudioFormat format);
// Writes the three-letter code of a language index and a terminator into
// out (4 bytes); non-zero when the index has a code.
int SI_GetISO639LangCodeFromIndex(int index, char* out);
// The language index of a three-letter code; 0 when unknown.
int SI_GetISO639LangCode(const char* code);
