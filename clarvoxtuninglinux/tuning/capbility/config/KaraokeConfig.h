#pragma once
// Records filled from the global configuration file and the sound-effect list.

enum LST_KARA_VAL {
    LST_VAL_EQ_0 = 0,
    LST_VAL_EQ_1,
    LST_VAL_EQ_2,
    LST_VAL_EQ_3,
    LST_VAL_EQ_4,
    LST_VAL_EQ_5,
    LST_VAL_EQ_6,
    LST_VAL_EQ_7,
    LST_VAL_EQ_8,
    LST_VAL_EQ_CNT,
};

#define QV_VOLUME_CURVE_POINTS 10
#define QV_SOUND_EFFECT_SLOTS 10
#define QV_SOUND_EFFECT_NAME_SIZE 64

typedef struct AefParamEQTag {
    int enableFlag;
    int frequency[LST_VAL_EQ_CNT];
    int gain[LST_VAL_EQ_CNT];
    int type[LST_VAL_EQ_CNT];
    int q[LST_VAL_EQ_CNT];
} AefParamEQ;

typedef struct AefParamEchoTag {
    int enableFlag;
    int echoVol;
    int echoType;
    int echoTime;
    int echoFbk;
    int lowCut;
    int highCut;
    int stWide;
} AefParamEcho;

typedef struct AefParamReverbTag {
    int enableFlag;
    int rvbVol;
    int rvbType;
    int rvbTime;
    int lowCut;
    int highCut;
    int hiDamp;
    int stWide;
} AefParamReverb;

typedef struct AefParamCompressTag {
    int enableFlag;
    int compressThreshold;
    int compressRatio;
    int compressAttack;
    int compressRelease;
    int compressPregain;
} AefParamCompress;

typedef struct AefParamSystemVolumeTag {
    int size;  // point count of the curves
    float sysVolcurveX[QV_VOLUME_CURVE_POINTS];
    float sysVolcurveY[QV_VOLUME_CURVE_POINTS];
    float micVolcurveX[QV_VOLUME_CURVE_POINTS];
    float micVolcurveY[QV_VOLUME_CURVE_POINTS];
} AefParamSystemVolume;

typedef struct KaraokeConfigTag {
    int init;  // 1 when loaded
    int channel;
    int version;
    int defMicVolume;
    int defSystemVolume;
    int defSystemVolumeMax;
    int micVolumeStep;
    int reverbVolumeStep;
    int listenSystemVolume;
    int sysVolCurveSwitch;
    int micLevelFollowSysVol;
    int needAudioRecord;
    int micSource;
    int inChannel;
    int inRate;
    int needAudioTrack;
    int streamType;
    int outChannel;
    int outRate;
    int fbcLevel;
    AefParamEQ aefParamEQ;
    AefParamEcho aefParamEcho;
    AefParamReverb aefParamReverb;
    AefParamCompress aefParamCompress;
    AefParamSystemVolume aefParamVolumeCurve;
} KaraokeConfig;

typedef struct SoundEffectConfigTag {
    int init;  // 1 when loaded
    char name[QV_SOUND_EFFECT_NAME_SIZE];
    AefParamEcho aefParamEcho;
    AefParamReverb aefParamReverb;
} SoundEffectConfig;
