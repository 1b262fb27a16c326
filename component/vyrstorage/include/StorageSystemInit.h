#pragma once
// Start-up of the storage service library, called once by its host before
// it serves transactions. Returns 0 whatever the steps report.
extern "C" int StorageSystemInit();
