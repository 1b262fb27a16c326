#pragma once
// Request arguments of a module command: the words typed after the command,
// read one parameter format letter at a time into the request.
#include <binder/Parcel.h>

#include <string>

enum VyrParamResult {
    VYR_PARAM_OK = 0,
    VYR_PARAM_FORMAT_ERR = -1,  // a letter outside d D f F s S A
    VYR_PARAM_PARSE_ERR = -2,   // a missing or unconvertible word
};

// Appends the arguments in `words` (space separated) to `request` as `format` says.
int encodeParams(const std::string& format, const std::string& words, android::Parcel& request);
