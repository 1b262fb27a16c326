// Dumps of the ini dictionary, as entries or as ini text.
#include <cstring>
#include <string>

#include "iniparser_text.h"
#include "vyrhal_iniparser.h"

extern "C" void vyrhalxx_iniparser_dump(const dictionary* d, FILE* f) {
    if (d == nullptr || f == nullptr) {
        return;
    }
    for (ssize_t i = 0; i < d->size; ++i) {
        if (d->key[i] == nullptr) {
            continue;
        }
        if (d->val[i] != nullptr) {
            std::fprintf(f, "[%s]=[%s]\n", d->key[i], d->val[i]);
        } else {
            std::fprintf(f, "[%s]=UNDEF\n", d->key[i]);
        }
    }
}

extern "C" void vyrhalxx_iniparser_dumpsection_ini(const dictionary* d, const char* s, FILE* f) {
    if (d == nullptr || s == nullptr || f == nullptr || !vyrhalxx_iniparser_find_entry(d, s)) {
        return;
    }
    char lc[vyrhalini::kWorkBuf];
    vyrhalini::lowerCopy(s, lc, vyrhalini::kGetterKeyChars);
    std::string prefix = std::string(lc) + ":";
    std::fprintf(f, "\n[%s]\n", s);
    for (ssize_t i = 0; i < d->size; ++i) {
        if (d->key[i] != nullptr && std::strncmp(d->key[i], prefix.c_str(), prefix.size()) == 0) {
            std::fprintf(f, "%-30s = %s\n", d->key[i] + prefix.size(), d->val[i] ? d->val[i] : "");
        }
    }
    std::fprintf(f, "\n");
}

extern "C" void vyrhalxx_iniparser_dump_ini(const dictionary* d, FILE* f) {
    if (d == nullptr || f == nullptr) {
        return;
    }
    int nsec = vyrhalxx_iniparser_getnsec(d);
    if (nsec < 1) {
        for (ssize_t i = 0; i < d->size; ++i) {
            if (d->key[i] != nullptr) {
                std::fprintf(f, "%s = %s\n", d->key[i], d->val[i] ? d->val[i] : "");
            }
        }
        return;
    }
    for (int i = 0; i < nsec; ++i) {
        vyrhalxx_iniparser_dumpsection_ini(d, vyrhalxx_iniparser_getsecname(d, i), f);
    }
    std::fprintf(f, "\n");
}
