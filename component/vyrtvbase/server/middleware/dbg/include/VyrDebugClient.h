#pragma once
// Client of the debug data service "TvDebugService": the listing of stored
// fields (command 5) and print requests of whole sections (command 3).
#include <string>
#include <vector>

// Looks the service up and caches it; 0 when found, -1 otherwise.
int init_debugServer();
// Appends the service's listing to `out`; the service's result, or -1 without a service.
int getDebugData(std::vector<std::string>& out);
// Asks the service to print field/section with key "all"; its result, or -1 without a service.
int printJsonData(const std::string& field, const std::string& section, int n, const std::string* words);
