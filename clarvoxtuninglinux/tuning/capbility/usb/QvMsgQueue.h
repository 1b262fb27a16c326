#pragma once
// The plug queue: one process-wide FIFO of message copies from the hot-plug
// callbacks (and the host's all-left message) to the USB manager's thread.
#include "qv_usb_types.h"

// Sets the queue up once; the id (>= 0) of the one queue, the same on every call.
int create_usb_message_queue();
// Frees every queued message and marks the queue not set up; 0.
int destroy_usb_message_queue(int id);
// Appends a copy of `size` bytes of `message`; 0, or -1 (no queue, bad
// arguments, no memory).
int messageq_usb_queue_send(int id, const void* message, int size);
// Moves the oldest message into `buffer` (at most `size` bytes) and returns
// the size it was sent with; -1 when empty or on bad arguments. `type`
// selects nothing.
int messageq_usb_queue_recv(int id, void* buffer, int size, long type);

// A zeroed {MESSAGE_TYPE_PLUG, `category`} message with the descriptor fields
// of `device` (bus, address, ids, class; no strings) when it is given.
void init_plug_message(DongleMessage* message, int category, const QvUsbDevInfo* device);
