#include "volume_curve.h"

#include <cmath>

#include "KaraokeConfig.h"
#include "qv_platform.h"

namespace {

// float -> int without undefined behaviour: NaN gives `lo`, the rest is clamped.
int clampToInt(float v, int lo, int hi) {
    if (!(v == v) || v <= static_cast<float>(lo)) {
        return lo;
    }
    if (v >= static_cast<float>(hi)) {
        return hi;
    }
    return static_cast<int>(v);
}

}  // namespace

float qvCurveLookup(int value, const float* x, const float* y, int n, int* segment) {
    if (n > QV_VOLUME_CURVE_POINTS) {
        n = QV_VOLUME_CURVE_POINTS;
    }
    // Fewer than two points make no segment: a flat curve.
    if (n < 2) {
        if (segment != nullptr) {
            *segment = 0;
        }
        return n == 1 ? y[0] : 0.0f;
    }
    float pos = value > 100 ? 1.0f : static_cast<float>(static_cast<double>(value) / 100.0);
    int i = 1;
    while (i < n - 1 && x[i] < pos) {
        ++i;
    }
    if (segment != nullptr) {
        *segment = i;
    }
    float width = x[i] - x[i - 1];
    // A zero-width (or non-finite) segment has no slope: hold its left value.
    if (!std::isfinite(width) || width == 0.0f) {
        return y[i - 1];
    }
    float t = (pos - x[i - 1]) / width;
    float result = y[i - 1] + t * (y[i] - y[i - 1]);
    return std::isfinite(result) ? result : y[i - 1];
}

int getSysVol(int now, int max, int sysMax) {
    float m = max < 1 ? 100.0f : static_cast<float>(max);
    float vol = static_cast<float>(sysMax) * static_cast<float>(now) / m;
    QVLOG_TAG(QvLogLevel_DEBUG, "[%s]getSysVol now = %f, now:%d, max:%d, sysMax:%d\n", vol, now, max, sysMax);
    return clampToInt(vol, 0, QV_MAX_GAIN_INPUT);
}

int getMicVolCurveCalc(int volume, const float* x, const float* y, int n, int scale) {
    int right = 0;
    float vol = qvCurveLookup(volume, x, y, n, &right) * static_cast<float>(scale);
    // A curve may not ask for more than full microphone volume, nor less than silence.
    if (vol > 100.0f) {
        vol = 100.0f;
    }
    int left = right > 0 ? right - 1 : 0;
    QVLOG_TAG(QvLogLevel_DEBUG, "[%s]micvolcurve , vol = %f, xmin:%f, xMax:%f, yMin:%f, yMax:%f\n", vol,
              x[left], x[right], y[left], y[right]);
    return clampToInt(vol, 0, 100);
}

int getMicFollowSysVol(int mic, int sys, int scale) {
    float s = scale < 1 ? 100.0f : static_cast<float>(scale);
    return clampToInt(static_cast<float>(mic) * static_cast<float>(sys) / s, 0, QV_MAX_GAIN_INPUT);
}

int getSysVolCurveAdjusted(int mic, const float* x, const float* y, int n, int sys, int scale) {
    (void)scale;
    float vol = qvCurveLookup(sys, x, y, n) * static_cast<float>(mic);
    QVLOG_TAG(QvLogLevel_DEBUG, "[%s]sysVolCurve vol = %f\n", vol);
    return clampToInt(vol, 0, QV_MAX_GAIN_INPUT);
}
