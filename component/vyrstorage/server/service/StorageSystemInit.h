#pragma once
// Start-up of the storage service library, called once by its host before
// it serves transactions. Returns 0 whatever the steps report.
class CTimeTrace;

extern "C" int StorageSystemInit();
// The start-up time-trace points (numbered 1 to 6).
CTimeTrace& StorageStartupTimeTrace();
