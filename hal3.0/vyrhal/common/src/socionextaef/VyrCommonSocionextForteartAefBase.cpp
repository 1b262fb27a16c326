#include "VyrCommonSocionextForteartAefBase.h"

#include "vyrhal_report.h"

VyrCommonSocionextForteartAefInterface::~VyrCommonSocionextForteartAefInterface() = default;

VyrCommonSocionextForteartAefBase::VyrCommonSocionextForteartAefBase() = default;
VyrCommonSocionextForteartAefBase::~VyrCommonSocionextForteartAefBase() = default;

S32 VyrCommonSocionextForteartAefBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSocionextForteartAefBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSocionextForteartAefBase::setAefEnable(VYR_BOOL onoff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onoff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onoff);
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setSurroundEnable(VYR_BOOL onoff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onoff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onoff);
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setSurroundBassEnable(VYR_BOOL onoff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onoff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onoff);
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setSurroundBassLevel(U32 level) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,level=%d\n\n", kDefaultTag, __func__, __LINE__,
                      static_cast<int>(level));
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setSurroundTrebleEnable(VYR_BOOL onoff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onoff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onoff);
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setSurroundTrebleLevel(U32 level) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,level=%d\n\n", kDefaultTag, __func__, __LINE__,
                      static_cast<int>(level));
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setSurroundClarityDlgEnable(VYR_BOOL onoff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onoff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onoff);
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setSurroundClarityDlgLevel(U32 level) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,level=%d\n\n", kDefaultTag, __func__, __LINE__,
                      static_cast<int>(level));
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setSurroundLoudnessEnable(VYR_BOOL onoff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onoff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onoff);
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setSurroundLoudnessLevel(U32 level) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,level=%d\n\n", kDefaultTag, __func__, __LINE__,
                      static_cast<int>(level));
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setAudioWallMode(VYR_BOOL onoff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onoff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onoff);
    return -2;
}

S32 VyrCommonSocionextForteartAefBase::setAVCEnable(VYR_BOOL onoff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onoff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onoff);
    return -2;
}
