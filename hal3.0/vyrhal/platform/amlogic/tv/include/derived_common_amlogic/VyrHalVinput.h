#ifndef VYRHALVINPUT_H
#define VYRHALVINPUT_H
// Virtual key input: the services' key codes become the kernel's and are
// written into the board keypad's event device, found once by its name.
#include "VyrCommonVinputBase.h"
#include "vyr_mw_mutex.h"

typedef struct {
    U32 Android_Keycode;
    U32 Linux_Keycode;
} KEY_MAP_TYPE;

extern "C" {
// The key table; an entry whose Linux code is 0xFFFF ends it.
extern KEY_MAP_TYPE KeyMap[16];
// The kernel's code for a services' code; codes not in the table pass unchanged.
U32 AndroidMapToLinux(U32 KeyCode);
}

class VyrHalVinput : public VyrCommonVinputBase {
public:
    static VyrHalVinput* instance();

    S32 init() override;
    S32 deInit() override;
    S32 reportKeyEvent(int iKeyValue, int iStatus) override;
    S32 reportMouseState(int key, int dx, int dy) override;
    ~VyrHalVinput() override;

private:
    VyrHalVinput();

    static VyrHalVinput* mVinput;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALVINPUT_H
