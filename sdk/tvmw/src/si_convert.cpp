#include "SIConvert.h"

#include <cstring>

namespace {
struct ModeType {
    FeReceiveMode mode;
    unsigned short idType;
};
const ModeType kModes[] = {
    {FE_RECEIVE_DVBC, 10},  {FE_RECEIVE_DVBS, 11},  {FE_RECEIVE_DVBT, 12},
    {FE_RECEIVE_DVBC2, 14}, {FE_RECEIVE_DVBS2, 15}, {FE_RECEIVE_DVBT2, 16},
};
// Index 0 stands for no language.
const char* const kLanguages[] = {nullptr, "eng", "deu", "fra", "spa", "ita", "nld", "pol", "swe", "dan"};
const int kLanguageCount = sizeof kLanguages / sizeof kLanguages[0];
}  // namespace

unsigned short ConvertToTypeID(FeReceiveMode mode) {
    for (const ModeType& m : kModes) {
        if (m.mode == mode) {
            return m.idType;
        }
    }
    return 0;
}

FeReceiveMode ConvertToFeReceiveMode(unsigned short idType) {
    for (const ModeType& m : kModes) {
        if (m.idType == idType) {
            return m.mode;
        }
    }
    return FE_RECEIVE_NONE;
}

const char* ConvertAudioFormatToMime(EDvbAudioFormat format) {
    switch (format) {
        case DVB_AUDIO_MPEG:
            return "audio/mpeg";
        case DVB_AUDIO_AC3:
            return "audio/ac3";
        case DVB_AUDIO_EAC3:
            return "audio/eac3";
        case DVB_AUDIO_AAC:
        case DVB_AUDIO_HEAAC:
            return "audio/mp4";
    }
    return "audio/unknown";
}

int SI_GetISO639LangCodeFromIndex(int index, char* out) {
    if (out == nullptr || index <= 0 || index >= kLanguageCount) {
        return 0;
    }
    std::memcpy(out, kLanguages[index], 4);
    return 1;
}

int SI_GetISO639LangCode(const char* code) {
    for (int i = 1; code != nullptr && i < kLanguageCount; ++i) {
        if (std::strcmp(code, kLanguages[i]) == 0) {
            return i;
        }
    }
    return 0;
}
