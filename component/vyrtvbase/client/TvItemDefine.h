// Defines the factory item functions of one list (see linux_vyrtv_factory.h):
// TV_ITEMS_FILE names the list. Included once per list, so no include guard;
// the includer has linux_vyrtv_factory.h and TvReply.h.

#ifndef TV_ITEMS_FILE
#error "TV_ITEMS_FILE names the item list to define"
#endif
#define TV_ITEM_WORD(name, params, out, id, p1)                                        \
    int name params {                                                                  \
        return android::tvItemWord(linux_tv_Factory_getFactoryItemValue, id, p1, out); \
    }
#define TV_ITEM_SET(name, params, id, p1, p2)                          \
    int name params {                                                  \
        return linux_tv_Factory_setFactoryItemValue(id, p1, p2, 0, 0); \
    }
#define TV_ITEM_STR(name, params, out, id, p1)                          \
    int name params {                                                   \
        return linux_tv_Factory_getFactoryItemStrValue(id, p1, 0, out); \
    }
#define TV_ITEM_TEXT(name, params, id, p1, text)                         \
    int name params {                                                    \
        return linux_tv_Factory_setFactoryItemStrValue(id, p1, 0, text); \
    }
#include TV_ITEMS_FILE
#undef TV_ITEM_WORD
#undef TV_ITEM_SET
#undef TV_ITEM_STR
#undef TV_ITEM_TEXT
#undef TV_ITEMS_FILE
