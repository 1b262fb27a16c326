#pragma once
// Volume arithmetic of the ear-back gain. Every result is an int in
// [0, QV_MAX_GAIN_INPUT], so that a curve from any file can neither divide by
// zero, produce NaN, nor overflow the final gain.

#define QV_MAX_GAIN_INPUT (0x7fffffff / 256)

// Truncation of sysMax * now / max in single precision (max < 1 counts as
// 100). A TV volume above its range gives more than sysMax, as the system
// curve expects.
int getSysVol(int now, int max, int sysMax);
// The microphone curve at `volume` (0..100), scaled by `scale` and at most 100.
int getMicVolCurveCalc(int volume, const float* x, const float* y, int n, int scale);
// Truncation of mic * sys / scale.
int getMicFollowSysVol(int mic, int sys, int scale);
// The system curve at `sys`, times `mic`.
int getSysVolCurveAdjusted(int mic, const float* x, const float* y, int n, int sys, int scale);
// Linear interpolation of the curve (x, y) of n points at `value` / 100;
// `segment` (when given) gets the index of the segment's right end.
float qvCurveLookup(int value, const float* x, const float* y, int n, int* segment = nullptr);
