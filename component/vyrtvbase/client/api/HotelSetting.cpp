#include "HotelSetting.h"

#include "TvReply.h"
#include "linux_vyrtv_factory.h"
#include "vyr_tv_common.h"

#define TV_ITEMS_FILE "rows/hotel_items.def"
#include "TvItemDefine.h"

int GetHotelBootChannel(int* pTvmode, int* pChannel) {
    if (pTvmode == nullptr || pChannel == nullptr) {
        return -1;
    }
    android::TvItem item;
    int rc = linux_tv_Factory_getFactoryItemValue(CMDID_FACTORY_GET_HOTEL_BOOT_CHANNEL, 0, 0, item.w);
    *pTvmode = item.w[0];
    *pChannel = item.w[1];
    return rc;
}

int BackupHotelData2USB(char* pName) {
    return pName == nullptr ? -1 : linux_tv_Factory_operateFlashEEPROM(VYR_TV_EEFLASH_BAK, pName);
}

// The whole image, not VYR_TV_EEFLASH_UPDATE_HOTEL: the backup holds all of it.
int RestoreHotelData2EEP(char* pName) {
    return pName == nullptr ? -1 : linux_tv_Factory_operateFlashEEPROM(VYR_TV_EEFLASH_ALL, pName);
}
