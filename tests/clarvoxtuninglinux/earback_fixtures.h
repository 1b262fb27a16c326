#pragma once
// Audio parameter records for the ear-back tests: every field a different
// value, so a value sent under the wrong name shows.
#include <cstring>

#include "KaraokeConfig.h"

namespace earback_test {

inline KaraokeConfig sampleConfig() {
    KaraokeConfig c;
    memset(&c, 0, sizeof c);
    c.init = 1;
    c.fbcLevel = 2;
    c.aefParamEQ.enableFlag = 3;
    for (int i = 0; i < LST_VAL_EQ_CNT; ++i) {
        c.aefParamEQ.frequency[i] = 100 * (i + 1);
        c.aefParamEQ.type[i] = 10 + i;
        c.aefParamEQ.gain[i] = i - 4;
        c.aefParamEQ.q[i] = 70 + i;
    }
    c.aefParamEcho = AefParamEcho{1, 40, 2, 120, 31, 200, 8000, 50};
    c.aefParamReverb = AefParamReverb{1, 30, 3, 900, 150, 9000, 60, 70};
    c.aefParamCompress = AefParamCompress{2, -20, 4, 11, 210, 6};
    return c;
}

inline SoundEffectConfig sampleEffect() {
    SoundEffectConfig e;
    memset(&e, 0, sizeof e);
    e.init = 1;
    strcpy(e.name, "ktv");
    e.aefParamEcho = AefParamEcho{0, 41, 5, 130, 32, 210, 7000, 51};
    e.aefParamReverb = AefParamReverb{0, 33, 6, 800, 160, 8500, 61, 71};
    return e;
}

}  // namespace earback_test
