#pragma once
// What makes a customer profile: its name, effect table, ear-back mode, the
// order of its connect steps and its configuration-name routines. The
// record's plain function slots carry no context, so each profile gets its
// own instances of the slot functions (QvProfileSlots<profile>).
#include "ChannelBase.h"
#include "engine_lock.h"

struct QvProfile {
    const char* name;  // "quorin"
    const char* what;  // "Quorin", as the allocation failure names it
    const char* word;  // "QuorinChannel", as the listener messages name it
    const char* const* effects;
    int effectCount;
    int unknownIndex;  // the name-to-index answer for an unknown name
    int earBackMode;
    bool copyFirst;  // keeps the dongle before karaoke starts, else after
    bool logPower;
    int (*soundEffectConfigName)(char* buf, int size);
    int (*envirEffectConfigName)(char* buf, int size);
    ChannelBase* record;  // the one record, guarded by the engine lock
};

// The profile's own slot functions, filled in by qvProfileCreate.
struct QvProfileFunctions {
    UsbPlugEventListener plug;
    int (*registerUsbLinsteners)();
    int (*deregisterUsbLinsteners)();
    const char* (*getEffectTypeFromInt)(ChannelBase* channel, int index);
    int (*getEffectTypeCount)(ChannelBase* channel);
    int (*getEarBackMode)();
};

ChannelBase* qvProfileCreate(QvProfile& profile, const char* func, const QvProfileFunctions& fns);
int qvProfileDestroy(QvProfile& profile);
const char* qvProfileEffectName(const QvProfile& profile, int index);
int qvProfileEffectIndex(const QvProfile& profile, ChannelBase* channel, const char* name);
int qvProfileSuffix(const QvProfile& profile, char* buf, int size);
int qvProfileRegister(QvProfile& profile, const char* func);
int qvProfileDeregister(QvProfile& profile, const char* func);

template <QvProfile& P>
struct QvProfileSlots {
    static const char* getEffectTypeFromInt(ChannelBase*, int index) { return qvProfileEffectName(P, index); }
    static int getEffectTypeCount(ChannelBase*) { return P.effectCount; }
    static int getEarBackMode() { return P.earBackMode; }
    // The record is read under the engine lock: the profile may be destroyed meanwhile.
    static int on_dongle_key_event(QvUsbDevInfo*, int key, int state) {
        QvEngineGuard lock(qvEngineLock());
        return qvOnDongleKeyEvent(P.record, key, state, P.logPower);
    }
    static int on_clarvox_dongle_connected(QvUsbDevInfo* device) {
        QvEngineGuard lock(qvEngineLock());
        return qvOnDongleConnected(P.record, device, P.copyFirst, on_dongle_key_event);
    }
    static int on_clarvox_dongle_disConnected(QvUsbDevInfo* device) {
        QvEngineGuard lock(qvEngineLock());
        return qvOnDongleDisconnected(P.record, device);
    }
    static int on_dongle_connection_event(QvUsbDevInfo* device, int state) {
        return qvOnDongleConnectionEvent(P.record, device, state, on_clarvox_dongle_connected,
                                         on_clarvox_dongle_disConnected);
    }
    static int register_usb_linsteners() { return qvProfileRegister(P, __func__); }
    static int deregister_usb_linsteners() { return qvProfileDeregister(P, __func__); }
    static ChannelBase* create(const char* func) {
        const QvProfileFunctions fns = {
            {on_dongle_connection_event, qvOnUsbStorageConnectionEvent},
            register_usb_linsteners,
            deregister_usb_linsteners,
            getEffectTypeFromInt,
            getEffectTypeCount,
            getEarBackMode,
        };
        return qvProfileCreate(P, func, fns);
    }
};
