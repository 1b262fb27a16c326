#ifndef VYRCOMMONAMPLIFIERBASE_H
#define VYRCOMMONAMPLIFIERBASE_H
// Amplifier controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonAmplifierInterface.h"

class VyrCommonAmplifierBase : public VyrCommonAmplifierInterface {
public:
    static constexpr const char* kDefaultTag = "AmplifierBase";

    VyrCommonAmplifierBase();
    ~VyrCommonAmplifierBase() override;
};

#endif  // VYRCOMMONAMPLIFIERBASE_H
