#pragma once
// Log tag of the debug data store (Android log, information and error lines).
#undef LOG_TAG
#define LOG_TAG "ATVMW@VyrJsonData"
#include <log/log.h>
