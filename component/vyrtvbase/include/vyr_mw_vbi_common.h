#pragma once
// The receiver of VBI (teletext) data blocks.

typedef void (*VYR_MW_TTXCallback_f)(unsigned int type, void* data, unsigned int length);
