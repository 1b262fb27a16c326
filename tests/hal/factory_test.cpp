// The controller factories: one object per area, the same from both
// factories, safe on concurrent first use, and default objects in debug mode.
#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <vector>

#include "VyrCommonHal.h"
#include "VyrCommonSystemBase.h"
#include "VyrInternalHal.h"
#include "VyrCommonPQCtrlBase.h"
#include "VyrCommonDevCtrlBase.h"
#include "VyrCommonI2CBase.h"
#include "VyrCommonGPIOBase.h"
#include "VyrCommonLsadcBase.h"
#include "VyrCommonPmocBase.h"
#include "VyrCommonFlashBase.h"
#include "VyrCommonVideoCtrlBase.h"
#include "VyrCommonEMICtrlBase.h"
#include "VyrCommonAmplifierBase.h"
#include "VyrCommonAudioCtrlBase.h"
#include "VyrCommonSRSAefBase.h"
#include "VyrCommonPlatformAefBase.h"
#include "VyrCommonPEQAefBase.h"
#include "VyrCommonGEQAefBase.h"
#include "VyrCommonDolbyDapAefBase.h"
#include "VyrCommonDRCAefBase.h"
#include "VyrCommonCecCtrlBase.h"
#include "VyrCommonPanelCtrlBase.h"
#include "VyrCommonRFCtrlBase.h"
#include "VyrCommonUartBase.h"
#include "VyrCommonUsbSerialBase.h"
#include "VyrCommonVinputBase.h"
#include "VyrCommonUniversalSerialBase.h"
#include "VyrCommonSocionextForteartAefBase.h"
#include "VyrCommonCameraBase.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {

template <class Interface, Interface* (*get)()>
const void* commonAs() {
    return get();
}
template <class Interface, Interface* (*get)()>
const void* internalAs() {
    return get();
}
template <class Interface, class Base>
bool isDefault(const void* object) {
    return dynamic_cast<const Base*>(static_cast<const Interface*>(object)) != nullptr;
}

struct Area {
    const char* getter;
    const void* (*common)();
    const void* (*internal)();  // null: the area has no VyrInternalHal getter
    bool (*isDefaultObject)(const void*);
};

const Area kAreas[] = {
    {"getCommonPQCtrlInterface", &commonAs<VyrCommonPQCtrlInterface, &VyrCommonHal::getCommonPQCtrlInterface>,
     &internalAs<VyrCommonPQCtrlInterface, &VyrInternalHal::getCommonPQCtrlInterface>,
     &isDefault<VyrCommonPQCtrlInterface, VyrCommonPQCtrlBase>},
    {"getCommonDevCtrlInterface",
     &commonAs<VyrCommonDevCtrlInterface, &VyrCommonHal::getCommonDevCtrlInterface>,
     &internalAs<VyrCommonDevCtrlInterface, &VyrInternalHal::getCommonDevCtrlInterface>,
     &isDefault<VyrCommonDevCtrlInterface, VyrCommonDevCtrlBase>},
    {"getCommonI2cInterface", &commonAs<VyrCommonI2CInterface, &VyrCommonHal::getCommonI2cInterface>,
     &internalAs<VyrCommonI2CInterface, &VyrInternalHal::getCommonI2cInterface>,
     &isDefault<VyrCommonI2CInterface, VyrCommonI2CBase>},
    {"getCommonGPIOInterface", &commonAs<VyrCommonGPIOInterface, &VyrCommonHal::getCommonGPIOInterface>,
     &internalAs<VyrCommonGPIOInterface, &VyrInternalHal::getCommonGPIOInterface>,
     &isDefault<VyrCommonGPIOInterface, VyrCommonGPIOBase>},
    {"getCommonLsadcInterface", &commonAs<VyrCommonLsadcInterface, &VyrCommonHal::getCommonLsadcInterface>,
     &internalAs<VyrCommonLsadcInterface, &VyrInternalHal::getCommonLsadcInterface>,
     &isDefault<VyrCommonLsadcInterface, VyrCommonLsadcBase>},
    {"getCommonPmocInterface", &commonAs<VyrCommonPmocInterface, &VyrCommonHal::getCommonPmocInterface>,
     &internalAs<VyrCommonPmocInterface, &VyrInternalHal::getCommonPmocInterface>,
     &isDefault<VyrCommonPmocInterface, VyrCommonPmocBase>},
    {"getCommonFlashInterface", &commonAs<VyrCommonFlashInterface, &VyrCommonHal::getCommonFlashInterface>,
     &internalAs<VyrCommonFlashInterface, &VyrInternalHal::getCommonFlashInterface>,
     &isDefault<VyrCommonFlashInterface, VyrCommonFlashBase>},
    {"getCommonVideoCtrlInterface",
     &commonAs<VyrCommonVideoCtrlInterface, &VyrCommonHal::getCommonVideoCtrlInterface>,
     &internalAs<VyrCommonVideoCtrlInterface, &VyrInternalHal::getCommonVideoCtrlInterface>,
     &isDefault<VyrCommonVideoCtrlInterface, VyrCommonVideoCtrlBase>},
    {"getCommonEMICtrlInterface",
     &commonAs<VyrCommonEMICtrlInterface, &VyrCommonHal::getCommonEMICtrlInterface>,
     &internalAs<VyrCommonEMICtrlInterface, &VyrInternalHal::getCommonEMICtrlInterface>,
     &isDefault<VyrCommonEMICtrlInterface, VyrCommonEMICtrlBase>},
    {"getCommonAmplifierInterface",
     &commonAs<VyrCommonAmplifierInterface, &VyrCommonHal::getCommonAmplifierInterface>,
     &internalAs<VyrCommonAmplifierInterface, &VyrInternalHal::getCommonAmplifierInterface>,
     &isDefault<VyrCommonAmplifierInterface, VyrCommonAmplifierBase>},
    {"getCommonAudioCtrlInterface",
     &commonAs<VyrCommonAudioCtrlInterface, &VyrCommonHal::getCommonAudioCtrlInterface>,
     &internalAs<VyrCommonAudioCtrlInterface, &VyrInternalHal::getCommonAudioCtrlInterface>,
     &isDefault<VyrCommonAudioCtrlInterface, VyrCommonAudioCtrlBase>},
    {"getCommonSRSAefInterface", &commonAs<VyrCommonSRSAefInterface, &VyrCommonHal::getCommonSRSAefInterface>,
     &internalAs<VyrCommonSRSAefInterface, &VyrInternalHal::getCommonSRSAefInterface>,
     &isDefault<VyrCommonSRSAefInterface, VyrCommonSRSAefBase>},
    {"getCommonPlatformAefInterface",
     &commonAs<VyrCommonPlatformAefInterface, &VyrCommonHal::getCommonPlatformAefInterface>,
     &internalAs<VyrCommonPlatformAefInterface, &VyrInternalHal::getCommonPlatformAefInterface>,
     &isDefault<VyrCommonPlatformAefInterface, VyrCommonPlatformAefBase>},
    {"getCommonPEQAefInterface", &commonAs<VyrCommonPEQAefInterface, &VyrCommonHal::getCommonPEQAefInterface>,
     &internalAs<VyrCommonPEQAefInterface, &VyrInternalHal::getCommonPEQAefInterface>,
     &isDefault<VyrCommonPEQAefInterface, VyrCommonPEQAefBase>},
    {"getCommonGEQAefInterface", &commonAs<VyrCommonGEQAefInterface, &VyrCommonHal::getCommonGEQAefInterface>,
     &internalAs<VyrCommonGEQAefInterface, &VyrInternalHal::getCommonGEQAefInterface>,
     &isDefault<VyrCommonGEQAefInterface, VyrCommonGEQAefBase>},
    {"getCommonDolbyDapAefInterface",
     &commonAs<VyrCommonDolbyDapAefInterface, &VyrCommonHal::getCommonDolbyDapAefInterface>,
     &internalAs<VyrCommonDolbyDapAefInterface, &VyrInternalHal::getCommonDolbyDapAefInterface>,
     &isDefault<VyrCommonDolbyDapAefInterface, VyrCommonDolbyDapAefBase>},
    {"getCommonDRCAefInterface", &commonAs<VyrCommonDRCAefInterface, &VyrCommonHal::getCommonDRCAefInterface>,
     &internalAs<VyrCommonDRCAefInterface, &VyrInternalHal::getCommonDRCAefInterface>,
     &isDefault<VyrCommonDRCAefInterface, VyrCommonDRCAefBase>},
    {"getCommonCecCtrlInterface",
     &commonAs<VyrCommonCecCtrlInterface, &VyrCommonHal::getCommonCecCtrlInterface>,
     &internalAs<VyrCommonCecCtrlInterface, &VyrInternalHal::getCommonCecCtrlInterface>,
     &isDefault<VyrCommonCecCtrlInterface, VyrCommonCecCtrlBase>},
    {"getCommonPanelCtrlInterface",
     &commonAs<VyrCommonPanelCtrlInterface, &VyrCommonHal::getCommonPanelCtrlInterface>,
     &internalAs<VyrCommonPanelCtrlInterface, &VyrInternalHal::getCommonPanelCtrlInterface>,
     &isDefault<VyrCommonPanelCtrlInterface, VyrCommonPanelCtrlBase>},
    {"getCommonRFCtrlInterface", &commonAs<VyrCommonRFCtrlInterface, &VyrCommonHal::getCommonRFCtrlInterface>,
     &internalAs<VyrCommonRFCtrlInterface, &VyrInternalHal::getCommonRFCtrlInterface>,
     &isDefault<VyrCommonRFCtrlInterface, VyrCommonRFCtrlBase>},
    {"getCommonUartInterface", &commonAs<VyrCommonUartInterface, &VyrCommonHal::getCommonUartInterface>,
     &internalAs<VyrCommonUartInterface, &VyrInternalHal::getCommonUartInterface>,
     &isDefault<VyrCommonUartInterface, VyrCommonUartBase>},
    {"getCommonUsbSerialInterface",
     &commonAs<VyrCommonUsbSerialInterface, &VyrCommonHal::getCommonUsbSerialInterface>,
     &internalAs<VyrCommonUsbSerialInterface, &VyrInternalHal::getCommonUsbSerialInterface>,
     &isDefault<VyrCommonUsbSerialInterface, VyrCommonUsbSerialBase>},
    {"getCommonVinputInterface", &commonAs<VyrCommonVinputInterface, &VyrCommonHal::getCommonVinputInterface>,
     &internalAs<VyrCommonVinputInterface, &VyrInternalHal::getCommonVinputInterface>,
     &isDefault<VyrCommonVinputInterface, VyrCommonVinputBase>},
    {"getCommonUniversalSerialInterface",
     &commonAs<VyrCommonUniversalSerialInterface, &VyrCommonHal::getCommonUniversalSerialInterface>,
     &internalAs<VyrCommonUniversalSerialInterface, &VyrInternalHal::getCommonUniversalSerialInterface>,
     &isDefault<VyrCommonUniversalSerialInterface, VyrCommonUniversalSerialBase>},
    {"getCommonSocionextForteartAefInterface",
     &commonAs<VyrCommonSocionextForteartAefInterface, &VyrCommonHal::getCommonSocionextForteartAefInterface>,
     &internalAs<VyrCommonSocionextForteartAefInterface,
                 &VyrInternalHal::getCommonSocionextForteartAefInterface>,
     &isDefault<VyrCommonSocionextForteartAefInterface, VyrCommonSocionextForteartAefBase>},
    {"getCommonCameraInterface", &commonAs<VyrCommonCameraInterface, &VyrCommonHal::getCommonCameraInterface>,
     nullptr, &isDefault<VyrCommonCameraInterface, VyrCommonCameraBase>},
};

// Which getters exist is part of the interface.
#define VYRHAL_HAS_GETTER(Trait, getter) \
    template <class T, class = void>     \
    struct Trait : std::false_type {};   \
    template <class T>                   \
    struct Trait<T, std::void_t<decltype(&T::getter)>> : std::true_type {};
VYRHAL_HAS_GETTER(HasCamera, getCommonCameraInterface)
VYRHAL_HAS_GETTER(HasLed, getCommonLEDInterface)
VYRHAL_HAS_GETTER(HasTuner, getCommonTunerInterface)
VYRHAL_HAS_GETTER(HasSif, getCommonSifUnitInterface)
static_assert(HasCamera<VyrCommonHal>::value && !HasCamera<VyrInternalHal>::value,
              "no internal camera getter");
static_assert(!HasLed<VyrCommonHal>::value && !HasTuner<VyrCommonHal>::value &&
                  !HasSif<VyrCommonHal>::value && !HasLed<VyrInternalHal>::value &&
                  !HasTuner<VyrInternalHal>::value && !HasSif<VyrInternalHal>::value,
              "LED, tuner and SIF objects do not come from a factory");

// Plays the debug client of the layer's debug server for one scope.
class DebugClient {
public:
    DebugClient() { vyrhal::testhook::debugClientConnected(3); }
    ~DebugClient() { vyrhal::testhook::debugClientDisconnected(); }
};

}  // namespace

TEST(Factory, EveryGetterHandsOutOneObjectThatBothFactoriesShare) {
    ASSERT_EQ(26u, sizeof(kAreas) / sizeof(kAreas[0]));
    unsigned internalGetters = 0;
    for (const Area& area : kAreas) {
        const void* object = area.common();
        ASSERT_NE(nullptr, object) << area.getter;
        EXPECT_EQ(object, area.common()) << area.getter;
        if (area.internal != nullptr) {
            ++internalGetters;
            EXPECT_EQ(object, area.internal()) << area.getter;
        }
    }
    EXPECT_EQ(25u, internalGetters);
}

TEST(Factory, InternalHalFirstGivesTheSameObjects) {
    for (const Area& area : kAreas) {
        if (area.internal != nullptr) {
            const void* object = area.internal();
            ASSERT_NE(nullptr, object) << area.getter;
            EXPECT_EQ(object, area.common()) << area.getter;
        }
    }
}

namespace {

// Eight threads released at once take every area's object; each thread's
// list of objects, in area order. With `mixFactories` half the threads go
// through the internal factory where the area has a getter there.
std::vector<std::vector<const void*>> takeConcurrently(bool mixFactories) {
    const int kThreads = 8;
    vyrtest::Gate go;
    std::vector<std::vector<const void*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            EXPECT_TRUE(go.wait());
            for (const Area& area : kAreas) {
                bool internal = mixFactories && (t % 2) && area.internal;
                seen[t].push_back(internal ? area.internal() : area.common());
            }
        });
    }
    go.open();
    for (std::thread& thread : threads) {
        thread.join();
    }
    return seen;
}

void expectOneObjectPerArea(const std::vector<std::vector<const void*>>& seen) {
    for (size_t i = 0; i < sizeof(kAreas) / sizeof(kAreas[0]); ++i) {
        ASSERT_NE(nullptr, seen[0][i]) << kAreas[i].getter;
        for (size_t t = 1; t < seen.size(); ++t) {
            EXPECT_EQ(seen[0][i], seen[t][i]) << kAreas[i].getter << " thread " << t;
        }
    }
}

}  // namespace

TEST(Factory, ConcurrentFirstUseCreatesOneObjectPerArea) {
    expectOneObjectPerArea(takeConcurrently(true));
}

TEST(Factory, ConcurrentFirstUseInDebugModeCreatesOneDefaultObjectPerArea) {
    DebugClient client;
    std::vector<std::vector<const void*>> seen = takeConcurrently(false);
    expectOneObjectPerArea(seen);
    for (size_t i = 0; i < seen[0].size(); ++i) {
        EXPECT_TRUE(kAreas[i].isDefaultObject(seen[0][i])) << kAreas[i].getter;
    }
}

TEST(Factory, DebugModeHandsOutDefaultObjectsAndSwitchesBack) {
    std::vector<const void*> normal;
    for (const Area& area : kAreas) {
        normal.push_back(area.common());
    }
    {
        vyrtest::CaptureFd out(1);
        DebugClient client;
        EXPECT_EQ("[I:VYRHALDBG][setVyrhalDbgMod] dbgMode=TRUE !\n", out.finish());
        EXPECT_EQ(1, VyrCommonSystemBase::instance()->getVyrhaldbgStatus());
        for (size_t i = 0; i < normal.size(); ++i) {
            const Area& area = kAreas[i];
            const void* debugObject = area.common();
            EXPECT_NE(normal[i], debugObject) << area.getter;
            EXPECT_TRUE(area.isDefaultObject(debugObject)) << area.getter;
            EXPECT_EQ(debugObject, area.common()) << area.getter;
            if (area.internal != nullptr) {
                EXPECT_EQ(normal[i], area.internal()) << area.getter << ": no debug switch";
            }
        }
    }
    EXPECT_EQ(0, VyrCommonSystemBase::instance()->getVyrhaldbgStatus());
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_EQ(normal[i], kAreas[i].common()) << kAreas[i].getter;
    }
}

TEST(Factory, DebugModeBeforeFirstUseLeavesTheSocObjectsAlone) {
    std::vector<const void*> debugObjects;
    {
        DebugClient client;
        for (const Area& area : kAreas) {
            debugObjects.push_back(area.common());
        }
    }
    for (size_t i = 0; i < debugObjects.size(); ++i) {
        const void* object = kAreas[i].common();
        EXPECT_NE(debugObjects[i], object) << kAreas[i].getter;
        if (kAreas[i].internal != nullptr) {
            EXPECT_EQ(object, kAreas[i].internal()) << kAreas[i].getter;
        }
    }
}

TEST(Factory, VersionIsThreeZeroWithTheDefaultResult) {
    U32 major = 0;
    U32 minor = 9;
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(-2, VyrCommonHal::VyrhalCommonGetVersion(&major, &minor));
    EXPECT_EQ(3u, major);
    EXPECT_EQ(0u, minor);
    EXPECT_EQ(0u, out.finish().find("[I:ATVMW@SystemBase]function: systemGetVerion ,line "));
}

TEST(Factory, VersionWithNullPointersIsRefused) {
    U32 major = 7;
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(-1, VyrCommonHal::VyrhalCommonGetVersion(&major, nullptr));
    EXPECT_EQ(-1, VyrCommonHal::VyrhalCommonGetVersion(nullptr, &major));
    std::string text = out.finish();
    EXPECT_NE(std::string::npos, text.find("[systemGetVerion,")) << text;
    EXPECT_NE(std::string::npos, text.find("] null ptr!\033[0m")) << text;
    EXPECT_EQ(7u, major);
}

namespace {
// A board system class whose own hooks fail.
class FailingSystem : public VyrCommonSystemBase {
public:
    static void install() { setInstance(new FailingSystem()); }

protected:
    S32 systemVyrhalInit() override { return -1; }
    S32 systemVyrhalDeInit() override { return -1; }
};
}  // namespace

TEST(Factory, InitAndDeInitAnswerZeroWhateverTheSystemReports) {
    vyrtest::TempRoot root;
    FailingSystem::install();
    EXPECT_EQ(-1, VyrCommonSystemBase::instance()->systemInit());
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(0, VyrCommonHal::VyrhalCommonInit());
    EXPECT_EQ(0, VyrCommonHal::VyrhalCommonDeInit());
    EXPECT_NE(std::string::npos, out.finish().find("function: systemDeInit ,line "));
}
