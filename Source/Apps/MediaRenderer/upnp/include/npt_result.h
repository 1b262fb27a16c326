#pragma once
// Result codes of the renderer's UPnP runtime types: 0 is success, failures are negative.

typedef int NPT_Result;

#define NPT_SUCCESS 0
#define NPT_FAILURE (-1)
#define NPT_ERROR_NOT_IMPLEMENTED (-2)
#define NPT_ERROR_INVALID_STATE (-3)

#define NPT_SUCCEEDED(result) ((result) == NPT_SUCCESS)
#define NPT_FAILED(result) ((result) != NPT_SUCCESS)
