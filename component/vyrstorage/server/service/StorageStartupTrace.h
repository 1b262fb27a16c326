#pragma once
// The time-trace points of the start-up (numbered 1 to 6), read by tests.
class CTimeTrace;

CTimeTrace& StorageStartupTimeTrace();
