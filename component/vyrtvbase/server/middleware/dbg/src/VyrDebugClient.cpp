#include "VyrDebugClient.h"

// The binder port is not in the tree yet: the service counts as unavailable.
int init_debugServer() {
    return -1;
}

int getDebugData(std::vector<std::string>& out) {
    (void)out;
    return -1;
}

int printJsonData(const std::string& field, const std::string& section, int n, const std::string* words) {
    (void)field;
    (void)section;
    (void)n;
    (void)words;
    return -1;
}
