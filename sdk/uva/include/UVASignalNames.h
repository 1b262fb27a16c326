#pragma once
// Names of the message signal ids, for traces: the browser's link provides
// the table. The ids are the backend's (its enum, declared there with this
// underlying type).
enum SignalIds : int;

// The enumerator name of `id`, or "SIG_ID_UNKNOWN"; never null.
const char* GetSignalIdNamePtr(SignalIds id);
