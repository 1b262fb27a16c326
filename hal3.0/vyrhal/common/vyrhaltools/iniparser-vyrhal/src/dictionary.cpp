#include "vyrhal_dictionary.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kMinSlots = 128;

char* copyOrNull(const char* s) {
    return s != nullptr ? strdup(s) : nullptr;
}

// Slot of `key`, or -1.
ssize_t findSlot(const dictionary* d, const char* key, unsigned hash) {
    for (ssize_t i = 0; i < d->size; ++i) {
        if (d->key[i] != nullptr && d->hash[i] == hash && std::strcmp(key, d->key[i]) == 0) {
            return i;
        }
    }
    return -1;
}

// Doubles the slot arrays; leaves the dictionary as it was when memory runs out.
int grow(dictionary* d) {
    size_t newSize = static_cast<size_t>(d->size) * 2;
    char** val = static_cast<char**>(std::calloc(newSize, sizeof(char*)));
    char** key = static_cast<char**>(std::calloc(newSize, sizeof(char*)));
    unsigned* hash = static_cast<unsigned*>(std::calloc(newSize, sizeof(unsigned)));
    if (val == nullptr || key == nullptr || hash == nullptr) {
        std::free(val);
        std::free(key);
        std::free(hash);
        return -1;
    }
    std::memcpy(val, d->val, static_cast<size_t>(d->size) * sizeof(char*));
    std::memcpy(key, d->key, static_cast<size_t>(d->size) * sizeof(char*));
    std::memcpy(hash, d->hash, static_cast<size_t>(d->size) * sizeof(unsigned));
    std::free(d->val);
    std::free(d->key);
    std::free(d->hash);
    d->val = val;
    d->key = key;
    d->hash = hash;
    d->size = static_cast<ssize_t>(newSize);
    return 0;
}

}  // namespace

extern "C" unsigned vyrhalxx_dictionary_hash(const char* key) {
    if (key == nullptr) {
        return 0;
    }
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p != 0; ++p) {
        h += *p;
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

extern "C" dictionary* vyrhalxx_dictionary_new(size_t size) {
    if (size < kMinSlots) {
        size = kMinSlots;
    }
    dictionary* d = static_cast<dictionary*>(std::calloc(1, sizeof(dictionary)));
    if (d == nullptr) {
        return nullptr;
    }
    d->size = static_cast<ssize_t>(size);
    d->val = static_cast<char**>(std::calloc(size, sizeof(char*)));
    d->key = static_cast<char**>(std::calloc(size, sizeof(char*)));
    d->hash = static_cast<unsigned*>(std::calloc(size, sizeof(unsigned)));
    if (d->val == nullptr || d->key == nullptr || d->hash == nullptr) {
        vyrhalxx_dictionary_del(d);
        return nullptr;
    }
    return d;
}

extern "C" void vyrhalxx_dictionary_del(dictionary* d) {
    if (d == nullptr) {
        return;
    }
    for (ssize_t i = 0; d->key != nullptr && i < d->size; ++i) {
        std::free(d->key[i]);
        if (d->val != nullptr) {
            std::free(d->val[i]);
        }
    }
    std::free(d->val);
    std::free(d->key);
    std::free(d->hash);
    std::free(d);
}

extern "C" const char* vyrhalxx_dictionary_get(const dictionary* d, const char* key, const char* def) {
    if (d == nullptr || key == nullptr) {
        return def;
    }
    ssize_t i = findSlot(d, key, vyrhalxx_dictionary_hash(key));
    return i >= 0 ? d->val[i] : def;
}

extern "C" int vyrhalxx_dictionary_set(dictionary* d, const char* key, const char* val) {
    if (d == nullptr || key == nullptr) {
        return -1;
    }
    unsigned hash = vyrhalxx_dictionary_hash(key);
    if (d->n > 0) {
        ssize_t i = findSlot(d, key, hash);
        if (i >= 0) {
            char* copy = copyOrNull(val);
            if (val != nullptr && copy == nullptr) {
                return -1;
            }
            std::free(d->val[i]);
            d->val[i] = copy;
            return 0;
        }
    }
    if (d->n == d->size && grow(d) != 0) {
        return -1;
    }
    // First free slot from n on, wrapping at the end.
    ssize_t slot = d->n;
    while (d->key[slot] != nullptr) {
        slot = (slot + 1) % d->size;
    }
    char* keyCopy = strdup(key);
    char* valCopy = copyOrNull(val);
    if (keyCopy == nullptr || (val != nullptr && valCopy == nullptr)) {
        std::free(keyCopy);
        std::free(valCopy);
        return -1;
    }
    d->key[slot] = keyCopy;
    d->val[slot] = valCopy;
    d->hash[slot] = hash;
    d->n++;
    return 0;
}

extern "C" void vyrhalxx_dictionary_unset(dictionary* d, const char* key) {
    if (d == nullptr || key == nullptr) {
        return;
    }
    ssize_t i = findSlot(d, key, vyrhalxx_dictionary_hash(key));
    if (i < 0) {
        return;
    }
    std::free(d->key[i]);
    std::free(d->val[i]);
    d->key[i] = nullptr;
    d->val[i] = nullptr;
    d->hash[i] = 0;
    d->n--;
}

extern "C" void vyrhalxx_dictionary_dump(const dictionary* d, FILE* out) {
    if (d == nullptr || out == nullptr) {
        return;
    }
    if (d->n < 1) {
        std::fprintf(out, "empty dictionary\n");
        return;
    }
    for (ssize_t i = 0; i < d->size; ++i) {
        if (d->key[i] != nullptr) {
            std::fprintf(out, "%20s\t[%s]\n", d->key[i], d->val[i] ? d->val[i] : "UNDEF");
        }
    }
}
