#pragma once
// A method handler that gave no reply makes libdbus put its message back and
// report data remaining, so the dispatch loop cannot tell it from new work.
// The object handler marks it here; the dispatch then stops and retries later.
namespace gdbus {

void dispatch_request_retry();
// True once after a request (and clears it).
bool dispatch_take_retry();

}  // namespace gdbus
