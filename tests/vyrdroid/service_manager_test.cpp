// Service manager in one process: names, local lookups, the private runtime directory.
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "echo_interface.h"
#include "vyrtest/temp_root.h"

using namespace android;

namespace {

TEST(ServiceManagerTest, LocalServiceIsFoundAsTheObjectItself) {
    sp<vyrtest::EchoService> svc = new vyrtest::EchoService();
    ASSERT_EQ(defaultServiceManager()->addService(String16("local.echo"), svc), NO_ERROR);
    sp<IBinder> b = defaultServiceManager()->getService(String16("local.echo"));
    EXPECT_EQ(b, sp<IBinder>(svc));
    EXPECT_EQ(defaultServiceManager()->checkService(String16("local.echo")), b);
    // asInterface gives the local object, not a proxy.
    sp<vyrtest::IEcho> echo = interface_cast<vyrtest::IEcho>(b);
    EXPECT_EQ(echo.get(), static_cast<vyrtest::IEcho*>(svc.get()));
    Vector<String16> names = defaultServiceManager()->listServices();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], String16("local.echo"));
}

// A proxy over a local object transacts synchronously in this process.
TEST(ServiceManagerTest, ProxyOverLocalObjectCallsItDirectly) {
    sp<IBinder> svc = new vyrtest::EchoService();
    vyrtest::BpEcho proxy(svc);
    int32_t value = 0, pid = 0, uid = -1;
    EXPECT_EQ(proxy.echo(String8("hello"), 7, &value, &pid, &uid), String8("hello"));
    EXPECT_EQ(proxy.lastStatus, NO_ERROR);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(pid, getpid());
    EXPECT_EQ(uid, static_cast<int32_t>(geteuid()));
    EXPECT_EQ(proxy.callBack(new vyrtest::AddCallback(10), 5), 15);
    EXPECT_EQ(svc->getInterfaceDescriptor(), String16("vyr.test.IEcho"));
    EXPECT_EQ(svc->queryLocalInterface(String16("other")), nullptr);
    // A wrong token is refused by the stub.
    Parcel data, reply;
    data.writeInterfaceToken(String16("vyr.test.IOther"));
    EXPECT_EQ(svc->transact(vyrtest::kEcho, data, &reply), PERMISSION_DENIED);
    EXPECT_EQ(svc->transact(0x7777, data, &reply), UNKNOWN_TRANSACTION);
    EXPECT_EQ(svc->linkToDeath(new vyrtest::DeathCounter()), INVALID_OPERATION);
}

TEST(ServiceManagerTest, AbsentServiceIsNullAtOnce) {
    // Callers retry on their own: the lookup answers from the registry and never
    // waits for the name to appear (no timing assert: a wait would hang the
    // test into its time-out instead).
    EXPECT_EQ(defaultServiceManager()->getService(String16("TVBaseService")), nullptr);
    EXPECT_EQ(defaultServiceManager()->checkService(String16("TVBaseService")), nullptr);
}

TEST(ServiceManagerTest, NamesThatWouldChangeAPathAreRefused) {
    const std::string tooLong(128, 'n');
    const char* bad[] = {"", "../escape", "a/b", "/abs", ".hidden", "..", "tab\tname", tooLong.c_str()};
    sp<IBinder> svc = new vyrtest::EchoService();
    for (const char* name : bad) {
        EXPECT_EQ(defaultServiceManager()->addService(String16(name), svc), BAD_VALUE) << name;
        EXPECT_EQ(defaultServiceManager()->getService(String16(name)), nullptr) << name;
    }
    EXPECT_EQ(defaultServiceManager()->addService(String16("ok"), nullptr), BAD_VALUE);
    EXPECT_EQ(defaultServiceManager()->addService(String16(std::string(127, 'n').c_str()), svc), NO_ERROR);
    EXPECT_EQ(defaultServiceManager()->listServices().size(), 1u);
}

TEST(ServiceManagerTest, ReplacingANameGivesTheNewObject) {
    sp<IBinder> first = new vyrtest::EchoService();
    sp<IBinder> second = new vyrtest::EchoService();
    ASSERT_EQ(defaultServiceManager()->addService(String16("svc"), first), NO_ERROR);
    ASSERT_EQ(defaultServiceManager()->addService(String16("svc"), second), NO_ERROR);
    EXPECT_EQ(defaultServiceManager()->getService(String16("svc")), second);
}

TEST(ServiceManagerTest, RuntimeDirectoryOpenToOthersIsRefused) {
    vyrtest::TempDir dir;
    std::string rt = dir.dir() + "/rt";
    ASSERT_EQ(mkdir(rt.c_str(), 0755), 0);
    chmod(rt.c_str(), 0755);
    setenv("VYR_RUNTIME_DIR", rt.c_str(), 1);
    sp<IBinder> svc = new vyrtest::EchoService();
    EXPECT_NE(defaultServiceManager()->addService(String16("svc"), svc), NO_ERROR);
    EXPECT_EQ(defaultServiceManager()->getService(String16("svc")), nullptr);
    struct stat st;
    EXPECT_NE(stat((rt + "/binder").c_str(), &st), 0);
}

}  // namespace
