// Line reader of /factory/sys.ini for the subwoofer switch. It is not the ini
// parser: "//" starts a comment too, and nothing in the file is an error.
#include "amplifier_sysini.h"

#include <cstdio>
#include <cstring>

#include "vyrhost/root_path.h"

namespace {
const char kSection[] = "PT_Subwoofer";
const char kKey[] = "Subwoofer_Module_Support";
constexpr int kLineSize = 1024;
}  // namespace

int VyrHalGetIniKeyString(char* value) {
    char header[64];
    std::snprintf(header, sizeof header, "[%s]", kSection);
    FILE* file = std::fopen(VYR_PATH("/factory/sys.ini"), "re");
    if (file == nullptr) {
        std::perror("fopen");
        return -1;
    }
    char line[kLineSize];
    // Once the header was seen the flag stays set, so later sections are searched too.
    bool inSection = false;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, "//", 2) == 0 || line[0] == '#') {
            continue;
        }
        if (inSection && std::strchr(line, '=') != nullptr) {
            if (std::strncmp(line, kKey, sizeof kKey - 1) != 0) {
                continue;
            }
            // Only the line end goes: a last line without one keeps all its text.
            line[std::strcspn(line, "\r\n")] = '\0';
            std::fclose(file);
            const char* text = std::strchr(line, '=') + 1;
            while (*text == ' ') {
                ++text;
            }
            std::snprintf(value, kSubwooferValueSize, "%s", text);
            return 0;
        }
        if (std::strncmp(line, header, std::strlen(header)) == 0) {
            inSection = true;
        }
    }
    std::fclose(file);
    return -1;
}
