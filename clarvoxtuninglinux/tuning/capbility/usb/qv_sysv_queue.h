#pragma once
// A System V message queue wrapper: a private queue, sent to and read from
// without blocking. The engine's plug events use QvMsgQueue instead.

// A new private queue (mode 0660); its id, or -1.
int create_message_queue();
// Removes the queue; 0, or -1.
int destroy_message_queue(int id);
// Sends `message`, which starts with its long message type; `size` counts the
// whole message. 0, or -1 (also when the queue is full).
int messageq_send(int id, const void* message, int size);
// Moves the oldest message of `type` (0: any) into `buffer` (the whole
// message, type first; a longer one is cut to `size`); the bytes written, or
// -1 when there is none or on error.
int messageq_recv(int id, void* buffer, int size, long type);
