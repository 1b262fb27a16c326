#pragma once
// Interfaces over binders: I<Name> derives from IInterface, Bn<Name> serves it
// (BnInterface), Bp<Name> calls a remote one (BpInterface). The meta-interface
// macros give the descriptor and asInterface().
#include <binder/Binder.h>

namespace android {

class IInterface : public virtual RefBase {
public:
    IInterface();
    static sp<IBinder> asBinder(const IInterface* iface);
    static sp<IBinder> asBinder(const sp<IInterface>& iface);

protected:
    ~IInterface() override;
    virtual IBinder* onAsBinder() = 0;
};

template <typename INTERFACE>
inline sp<INTERFACE> interface_cast(const sp<IBinder>& obj) {
    return INTERFACE::asInterface(obj);
}

template <typename INTERFACE>
class BnInterface : public INTERFACE, public BBinder {
public:
    sp<IInterface> queryLocalInterface(const String16& descriptor) override {
        if (descriptor == INTERFACE::descriptor) {
            return sp<IInterface>(static_cast<INTERFACE*>(this));
        }
        return nullptr;
    }
    const String16& getInterfaceDescriptor() const override { return INTERFACE::descriptor; }

protected:
    IBinder* onAsBinder() override { return this; }
};

template <typename INTERFACE>
class BpInterface : public INTERFACE, public BpRefBase {
public:
    explicit BpInterface(const sp<IBinder>& remote) : BpRefBase(remote) {}

protected:
    IBinder* onAsBinder() override { return remote(); }
};

}  // namespace android

#define DECLARE_META_INTERFACE(INTERFACE)                                                         \
public:                                                                                           \
    static const ::android::String16 descriptor;                                                  \
    static ::android::sp<I##INTERFACE> asInterface(const ::android::sp<::android::IBinder>& obj); \
    virtual const ::android::String16& getInterfaceDescriptor() const;                            \
    I##INTERFACE();                                                                               \
    virtual ~I##INTERFACE();

#define IMPLEMENT_META_INTERFACE(INTERFACE, NAME)                                                            \
    const ::android::String16 I##INTERFACE::descriptor(NAME);                                                \
    const ::android::String16& I##INTERFACE::getInterfaceDescriptor() const {                                \
        return I##INTERFACE::descriptor;                                                                     \
    }                                                                                                        \
    ::android::sp<I##INTERFACE> I##INTERFACE::asInterface(const ::android::sp<::android::IBinder>& obj) {    \
        ::android::sp<I##INTERFACE> intr;                                                                    \
        if (obj != nullptr) {                                                                                \
            ::android::sp<::android::IInterface> local = obj->queryLocalInterface(I##INTERFACE::descriptor); \
            intr = static_cast<I##INTERFACE*>(local.get());                                                  \
            if (intr == nullptr) {                                                                           \
                intr = new Bp##INTERFACE(obj);                                                               \
            }                                                                                                \
        }                                                                                                    \
        return intr;                                                                                         \
    }                                                                                                        \
    I##INTERFACE::I##INTERFACE() {}                                                                          \
    I##INTERFACE::~I##INTERFACE() {}
