// The vbi module as the outside loader and host meet it: the record, the
// device and its slots, and caption capture from a FIFO standing in for the
// slicer at <root>/dev/vbi (its requests fail, which the module tolerates).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <functional>
#include <vector>

#include "tvos_hal_vbi.h"
#include "vyrsoc/vbi.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/vbi_slicer.h"
#include "vyrtest/wait.h"

namespace {

struct ModuleFile {
    void* handle = nullptr;
    const hw_module_t* hmi = nullptr;
};

const ModuleFile& moduleFile() {
    static ModuleFile file = [] {
        ModuleFile f;
        f.handle = dlopen(VBI_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (f.handle != nullptr) {
            f.hmi = static_cast<const hw_module_t*>(dlsym(f.handle, "HMI"));
        }
        return f;
    }();
    return file;
}

VBI_DEVICE_S** lastDevice() {
    return static_cast<VBI_DEVICE_S**>(dlsym(moduleFile().handle, "g_pstVbiDevice"));
}

struct Captions {
    HANDLE handle;
    VBI_SIG_TYPE_E type;
    std::vector<U8> bytes;
};

vyrtest::Recorder<Captions>& captions() {
    static vyrtest::Recorder<Captions> r;
    return r;
}

void onCaptions(HANDLE handle, VBI_SIG_TYPE_E type, void* data) {
    auto* block = static_cast<VBI_ParamsData_S*>(data);
    captions().add(Captions{handle, type, std::vector<U8>(block->pData, block->pData + block->uLength)});
}

// What the caption callback calls into the module before it records.
std::function<void()>& callInFromCallback() {
    static std::function<void()> f;
    return f;
}

void onCaptionsCallingIn(HANDLE handle, VBI_SIG_TYPE_E type, void* data) {
    callInFromCallback()();
    onCaptions(handle, type, data);
}

vbi_data_s record(uint16_t line, U8 b0, U8 b1) {
    vbi_data_s r{};
    r.vbi_type = VBI_TYPE_USCC;
    r.line_num = line;
    r.nbytes = 2;
    r.b[0] = b0;
    r.b[1] = b1;
    return r;
}

class VbiModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(moduleFile().hmi, nullptr) << dlerror();
        captions().clear();
        hw_device_t* common = nullptr;
        ASSERT_EQ(moduleFile().hmi->methods->open(moduleFile().hmi, "any", &common), 0);
        dev = reinterpret_cast<VBI_DEVICE_S*>(common);
        ASSERT_EQ(dev->vbi_init(dev, nullptr), 0);
        ASSERT_EQ(dev->vbi_register_callback(dev, 0, onCaptions), 0);
    }
    void TearDown() override {
        if (dev != nullptr) {
            EXPECT_EQ(dev->vbi_term(dev, nullptr), 0);
            EXPECT_EQ(dev->stCommon.close(&dev->stCommon), 0);
        }
    }
    void makeSlicer() { ASSERT_TRUE(slicer.make()); }
    void send(const std::vector<vbi_data_s>& records, size_t cut = 0) {
        std::vector<U8> bytes(records.size() * sizeof(vbi_data_s));
        std::memcpy(bytes.data(), records.data(), bytes.size());
        bytes.resize(bytes.size() - cut);
        ASSERT_TRUE(slicer.send(bytes.data(), bytes.size()));
    }
    S32 connect(U32 type, HANDLE* handle) {
        VBI_SRC_ATTR_S attr{type, VBI_SRC_TYPE_TVD};
        return dev->vbi_connect(dev, handle, &attr);
    }

    vyrtest::TempRoot root;
    vyrtest::VbiSlicer slicer;
    vyrtest::Recorder<int>& opens = slicer.opens;
    vyrtest::Recorder<ssize_t>& reads = slicer.reads;
    VBI_DEVICE_S* dev = nullptr;
};

TEST(VbiModuleRecord, ExportsOnlyItsFourSymbolsWithTheRecordsFields) {
    const ModuleFile& file = moduleFile();
    ASSERT_NE(file.hmi, nullptr) << dlerror();
    EXPECT_EQ(file.hmi->tag, 0x48574D54u);
    EXPECT_EQ(file.hmi->module_api_version, 1);
    EXPECT_EQ(file.hmi->hal_api_version, 0);
    EXPECT_STREQ(file.hmi->id, "vbi");
    EXPECT_STREQ(file.hmi->name, "vbi0");
    EXPECT_STREQ(file.hmi->author, "Orvell");
    EXPECT_EQ(file.hmi->dso, nullptr);
    for (const char* name : {"vbi_device_open", "g_pstVbiDevice", "vbi_state_t"}) {
        EXPECT_NE(dlsym(file.handle, name), nullptr) << name;
    }
    EXPECT_EQ(*static_cast<int*>(dlsym(file.handle, "vbi_state_t")), 0);
    EXPECT_EQ(dlsym(file.handle, "HMI"), static_cast<const void*>(file.hmi));
    for (const char* name : {"vbi_connect", "vbi_init", "vbi_device_close", "gstCC", "vbi_collect_entries"}) {
        EXPECT_EQ(dlsym(file.handle, name), nullptr) << name << " stays private";
    }
    EXPECT_EQ(offsetof(VBI_DEVICE_S, vbi_init), sizeof(hw_device_t));
    EXPECT_EQ(offsetof(VBI_DEVICE_S, vbi_unregister_callback), sizeof(hw_device_t) + 12 * sizeof(void*));
}

TEST(VbiModuleRecord, OpensWithAnyNameAndClosingForgetsTheLastDevice) {
    const ModuleFile& file = moduleFile();
    ASSERT_NE(file.hmi, nullptr);
    auto open = reinterpret_cast<int (*)(const hw_module_t*, const char*, hw_device_t**)>(
        dlsym(file.handle, "vbi_device_open"));
    ASSERT_EQ(open, file.hmi->methods->open);
    hw_device_t* device = nullptr;
    EXPECT_EQ(open(file.hmi, nullptr, &device), static_cast<int>(0xFF000103));
    EXPECT_EQ(open(nullptr, "vbi0", &device), static_cast<int>(0xFF000103));
    EXPECT_EQ(device, nullptr);

    hw_device_t* first = nullptr;
    hw_device_t* second = nullptr;
    ASSERT_EQ(open(file.hmi, "vbi0", &first), 0);
    ASSERT_EQ(open(file.hmi, "anything", &second), 0);
    EXPECT_EQ(first->tag, 0x48574454u);
    EXPECT_EQ(first->version, 0u);
    EXPECT_EQ(first->module, file.hmi);
    EXPECT_EQ(*lastDevice(), reinterpret_cast<VBI_DEVICE_S*>(second));
    EXPECT_EQ(second->close(nullptr), 0);
    EXPECT_EQ(*lastDevice(), reinterpret_cast<VBI_DEVICE_S*>(second)) << "a null close touches nothing";
    EXPECT_EQ(first->close(first), 0);
    EXPECT_EQ(*lastDevice(), nullptr) << "null even while another device is open";
    EXPECT_EQ(second->close(second), 0);
}

TEST_F(VbiModule, ThreeRecordsBecomeNineBytesOfCaptionEntries) {
    makeSlicer();
    HANDLE handle = 77;
    ASSERT_EQ(connect(VBI_TYPE_CC_VCHIP, &handle), 0);
    EXPECT_EQ(handle, 0u);
    handle = 77;
    ASSERT_EQ(connect(VBI_TYPE_CC_VCHIP, &handle), 0) << "already capturing";
    EXPECT_EQ(handle, 0u);

    send({record(21, 0x14, 0x2C), record(22, 0x20, 0x41), record(284, 0x15, 0x26)});
    ASSERT_TRUE(captions().waitCount(1));
    Captions got = captions().values()[0];
    EXPECT_EQ(got.handle, 0u);
    EXPECT_EQ(got.type, VBI_TYPE_CC_VCHIP);
    EXPECT_EQ(got.bytes, (std::vector<U8>{0, 0x14, 0x2C, 0, 0x20, 0x41, 1, 0x15, 0x26}));
    EXPECT_EQ(opens.size(), 1u) << "one capture thread";

    // A read of 51 bytes holds no whole record: no call.
    send({record(21, 1, 2)}, 1);
    ASSERT_TRUE(reads.waitFor([](ssize_t n) { return n == 51; }));
    send({record(21, 3, 4)});
    ASSERT_TRUE(captions().waitCount(2));
    EXPECT_EQ(captions().values()[1].bytes, (std::vector<U8>{0, 3, 4}));
    EXPECT_EQ(dev->vbi_disconnect(dev, 0), 0);
    EXPECT_EQ(dev->vbi_disconnect(dev, 0), 0);
}

TEST_F(VbiModule, OnlyCaptionsConnectAndBadHandlesAreRefused) {
    HANDLE handle = 77;
    EXPECT_EQ(connect(VBI_TYPE_TTX, &handle), 0);
    EXPECT_EQ(handle, 77u) << "teletext writes no handle";
    EXPECT_EQ(opens.size(), 0u);
    EXPECT_EQ(dev->vbi_connect(dev, nullptr, nullptr), static_cast<S32>(0xFF000100));
    EXPECT_EQ(dev->vbi_disconnect(dev, 4), static_cast<S32>(0xFF000103));
    EXPECT_EQ(dev->vbi_register_callback(dev, 4, onCaptions), static_cast<S32>(0xFF000103));
    EXPECT_EQ(dev->vbi_unregister_callback(dev, 0xFFFFFFFF, onCaptions), static_cast<S32>(0xFF000103));
    EXPECT_EQ(dev->vbi_reset(dev, 0), static_cast<S32>(0xFF000101));
    U32 n = 0;
    U8 flag = 0;
    EXPECT_EQ(dev->vbi_acquire_ttx_buf(dev, 0, 1, &n, &flag), static_cast<S32>(0xFF000101));
    EXPECT_EQ(dev->vbi_get_qtc_en(dev, 0, &flag), static_cast<S32>(0xFF000101));
    EXPECT_EQ(dev->vbi_set_data_inv_en(dev, 0, VBI_TYPE_CC_VCHIP, 1, 1), static_cast<S32>(0xFF000101));
}

TEST_F(VbiModule, TermJoinsARunningCaptureAndAFailedOneIsReclaimed) {
    HANDLE handle = 9;
    // No slicer: the thread ends by itself, and the next connect reclaims it.
    ASSERT_EQ(connect(VBI_TYPE_CC_VCHIP, &handle), 0);
    ASSERT_TRUE(opens.waitFor([](int fd) { return fd < 0; }));
    makeSlicer();
    for (long long end = vyrtest::nowMs() + vyrtest::kWaitMs; opens.size() < 2 && vyrtest::nowMs() < end;) {
        ASSERT_EQ(connect(VBI_TYPE_CC_VCHIP, &handle), 0);
        opens.waitCount(2, 50);
    }
    ASSERT_EQ(opens.size(), 2u);
    send({record(22, 5, 6)});
    ASSERT_TRUE(captions().waitCount(1));

    // vbi_term stops and joins the capture: nothing is read afterwards.
    EXPECT_EQ(dev->vbi_term(dev, nullptr), 0);
    size_t readsAfterTerm = reads.size();
    send({record(22, 7, 8)});
    ASSERT_EQ(dev->vbi_register_callback(dev, 0, onCaptions), 0);
    EXPECT_EQ(reads.size(), readsAfterTerm) << "the thread is gone";
    EXPECT_EQ(captions().size(), 1u);
    EXPECT_EQ(dev->vbi_disconnect(dev, 0), 0) << "nothing left to stop";
}

// Disconnect, term or init from inside the caption callback (on the capture
// thread) end the capture without the thread joining itself; a connect there
// starts the next capture.
TEST_F(VbiModule, CallbackThatEndsTheCaptureReturnsAndTheNextConnectCaptures) {
    makeSlicer();
    struct Case {
        const char* name;
        std::function<void()> callIn;
        bool reconnects;
    };
    HANDLE handle = 0;
    const Case cases[] = {
        {"disconnect", [&] { dev->vbi_disconnect(dev, 0); }, false},
        {"term", [&] { dev->vbi_term(dev, nullptr); }, false},
        {"init", [&] { dev->vbi_init(dev, nullptr); }, false},
        {"disconnect and connect",
         [&] {
             dev->vbi_disconnect(dev, 0);
             connect(VBI_TYPE_CC_VCHIP, &handle);
         },
         true},
    };
    ASSERT_EQ(connect(VBI_TYPE_CC_VCHIP, &handle), 0);
    ASSERT_TRUE(opens.waitCount(1));
    for (const Case& c : cases) {
        bool once = false;
        callInFromCallback() = [&] {
            if (!once) {
                once = true;
                c.callIn();
            }
        };
        ASSERT_EQ(dev->vbi_register_callback(dev, 0, onCaptionsCallingIn), 0);
        size_t before = captions().size();
        size_t opened = opens.size();
        send({record(21, 1, 2)});
        ASSERT_TRUE(captions().waitCount(before + 1)) << c.name;
        if (!c.reconnects) {
            ASSERT_EQ(connect(VBI_TYPE_CC_VCHIP, &handle), 0) << c.name;
        }
        ASSERT_TRUE(opens.waitCount(opened + 1)) << c.name << ": no new capture";
    }
    callInFromCallback() = [] {};
    ASSERT_EQ(dev->vbi_register_callback(dev, 0, onCaptions), 0);
    size_t before = captions().size();
    send({record(22, 3, 4)});
    ASSERT_TRUE(captions().waitCount(before + 1));
    EXPECT_EQ(captions().values().back().bytes, (std::vector<U8>{0, 3, 4})) << "one capture reads on";
}

}  // namespace
