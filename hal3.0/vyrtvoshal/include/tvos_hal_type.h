#pragma once
// Base types of the plug-in modules' interface. U32 and S32 are 32 bits wide
// on every host: the outside loader and host bind to that width.
#include <stdint.h>

typedef int32_t S32;
typedef uint32_t U32;
typedef uint16_t U16;
typedef uint8_t U8;
typedef U32 HANDLE;
