#ifndef VYRCOMMONAUDIOCTRLBASE_H
#define VYRCOMMONAUDIOCTRLBASE_H
// Audio controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonAudioCtrlInterface.h"

class VyrCommonAudioCtrlBase : public VyrCommonAudioCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_AudioCtrl";

    VyrCommonAudioCtrlBase();
    ~VyrCommonAudioCtrlBase() override;
};

#endif  // VYRCOMMONAUDIOCTRLBASE_H
