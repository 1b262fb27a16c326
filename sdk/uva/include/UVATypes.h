#pragma once
// Results and value statuses of the browser SDK's backend interfaces.

enum UVA_STATUS {
    UVA_ERROR = 0,
    UVA_OK = 1,
    UVA_NOT_SUPPORTED = 2,
};

enum UVAValueStatus {
    UVA_NULL_VALUE = 0,
    UVA_UNDEFINED_VALUE = 1,
    UVA_VALUE = 2,
};

// Name category of a backend's debug output.
class UVADebug {
public:
    explicit UVADebug(const char* category) : mCategory(category) {}
    const char* category() const { return mCategory; }

private:
    const char* mCategory;
};
