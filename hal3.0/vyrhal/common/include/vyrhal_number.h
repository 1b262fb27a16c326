#ifndef VYRHAL_NUMBER_H
#define VYRHAL_NUMBER_H
// Caller numbers on their way to the SoC's ints. A value the int cannot hold
// (NaN, infinite, out of range) is reported as such, never converted: the
// conversion itself would be undefined.
namespace vyrhal {

// `value` as the SoC sees it: first narrowed to float (which may round up
// to 2^31), then truncated to int.
inline bool floatToInt(double value, int* out) {
    if (!(value > -2147483904.0 && value < 2147483648.0)) return false;  // also NaN
    const float narrowed = static_cast<float>(value);
    if (!(narrowed >= -2147483648.0f && narrowed < 2147483648.0f)) return false;
    *out = static_cast<int>(narrowed);
    return true;
}

}  // namespace vyrhal

#endif  // VYRHAL_NUMBER_H
