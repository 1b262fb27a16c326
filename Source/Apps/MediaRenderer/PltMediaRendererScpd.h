#pragma once
// The service descriptions the renderer announces (UPnP AV, version 1).

extern const char* const RDR_AVTransportSCPD;
extern const char* const RDR_ConnectionManagerSCPD;
extern const char* const RDR_RenderingControlSCPD;
