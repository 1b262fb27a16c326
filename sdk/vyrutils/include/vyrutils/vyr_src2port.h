#pragma once
// Source-to-port table of the maker's common library: the input-port record
// of a middleware source.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"

// Fills port for source (INPUT_PORT_NONE for a source without a port, the
// plug state 0); 0, or -1 for a null port.
int coverSrc2Port(VYR_MW_SRC_E source, SExtPortPlugInOutInfo* port);

// Test hook: the last source passed to coverSrc2Port, -1 before any call.
int vyrutils_lastSrc2PortSource();
