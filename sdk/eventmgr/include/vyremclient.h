#pragma once
// Event manager client. An event code's class is its upper 16 bits
// (code & 0xFFFF0000). One listener per class per process; adding another
// replaces it. Delivery is asynchronous, on the client's own receiver
// thread, to every listening process of this user, the notifier's included.
// The data is copied: the notifier may free its buffer when EMAL_Notify
// returns, and the listener may use it only during the callback. The
// pass-through pointer is null.

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*EMAL_ComponentNotify)(unsigned int eventCode, void* data, unsigned int len, void* user);

// Largest payload one event can carry.
#define EMAL_MAX_DATA_LEN 63000u

// 0 on success, -1 on a null handler or when the runtime directory or socket fails.
int EMAL_AddListener(unsigned int eventClass, EMAL_ComponentNotify handler);
// 0 when a listener of the class was removed, -1 when there was none.
int EMAL_RemoveListener(unsigned int eventClass);
// Number of processes the event was sent to (0 when nobody listens), or -1 on a
// bad argument (data null with len > 0, len over EMAL_MAX_DATA_LEN). A
// listener whose queue is full holds the sender once, for at most 200 ms (room
// for a burst to a listener that reads); still full then (stopped, or not
// reading), it loses its events without any wait, counted and logged once,
// until it takes one again.
int EMAL_Notify(unsigned int eventCode, void* data, unsigned int len);

#ifdef __cplusplus
}
#endif
