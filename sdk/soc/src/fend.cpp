#include "vyrsoc/fend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"

namespace vyrsoc::sim {

Family<FendState>& fend() {
    static Family<FendState>* family = new Family<FendState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::args;
using vyrsoc::sim::fend;
using vyrsoc::sim::FendState;
using vyrsoc::sim::record;
using vyrsoc::sim::resultOr;

namespace {

std::atomic<size_t> g_timeoutQueries{0};

// --- the event dispatcher, one thread like the vendor's ---

struct Subscription {
    long dev;
    int event;
    AM_EVT_Callback_t cb;
    void* data;
    int running = 0;
    bool removed = false;
};

struct Pending {
    long dev;
    int event;
    dvb_frontend_event param;
};

struct Dispatcher {
    std::mutex lock;
    std::condition_variable cond;
    std::vector<std::shared_ptr<Subscription>> subs;
    std::deque<Pending> queue;
    bool delivering = false;
    bool started = false;
    std::thread::id threadId;

    void ensureThread() {  // under lock
        if (!started) {
            started = true;
            std::thread([this] { run(); }).detach();
        }
    }

    void run() {
        std::unique_lock<std::mutex> guard(lock);
        threadId = std::this_thread::get_id();
        for (;;) {
            cond.wait(guard, [this] { return !queue.empty(); });
            Pending next = queue.front();
            queue.pop_front();
            delivering = true;
            std::vector<std::shared_ptr<Subscription>> targets;
            for (auto& sub : subs) {
                if (!sub->removed && sub->dev == next.dev && sub->event == next.event) {
                    targets.push_back(sub);
                }
            }
            for (auto& sub : targets) {
                if (sub->removed) {
                    continue;
                }
                ++sub->running;
                guard.unlock();
                sub->cb(next.dev, next.event, &next.param, sub->data);
                guard.lock();
                --sub->running;
                cond.notify_all();
            }
            delivering = false;
            cond.notify_all();
        }
    }
};

Dispatcher& dispatcher() {
    static Dispatcher* instance = new Dispatcher();  // its thread runs until exit
    return *instance;
}

// Only the members every mode shares: the union's enums may hold another mode's bytes.
std::string paraText(const dvb_frontend_parameters* p) {
    if (p == nullptr) {
        return "(null)";
    }
    uint32_t word;
    std::memcpy(&word, &p->u, sizeof word);
    return args(p->frequency, word);
}

// A call with no reading: logged, then its programmed result or 0.
int plain(const char* function, const std::string& text) {
    record(function, text);
    return resultOr(function, 0);
}

// A reading call: logged; on success `read` fills the out-parameter.
template <class Read>
int reading(const char* function, int dev_no, void* out, Read read) {
    record(function, args(dev_no));
    if (out == nullptr) {
        return -1;
    }
    int result = resultOr(function, 0);
    if (result == 0) {
        fend().edit([&](FendState& s) { read(s); });
    }
    return result;
}

struct BlindScan {
    std::mutex lock;
    AM_FEND_BlindCallback_t cb = nullptr;
    void* user = nullptr;
    long dev = 0;
};

BlindScan& blind() {
    static BlindScan* instance = new BlindScan();
    return *instance;
}

}  // namespace

namespace vyrsoc::sim {

void fendEmit(long dev_no, int event_type, const dvb_frontend_event& event) {
    record("fendEmit", args(dev_no, hex(static_cast<unsigned>(event_type)), hex(event.status),
                            event.parameters.frequency));
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> guard(d.lock);
    d.ensureThread();
    d.queue.push_back(Pending{dev_no, event_type, event});
    d.cond.notify_all();
}

bool fendFlush(int timeoutMs) {
    Dispatcher& d = dispatcher();
    std::unique_lock<std::mutex> guard(d.lock);
    return d.cond.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                           [&] { return d.queue.empty() && !d.delivering; });
}

size_t fendTimeoutQueries() {
    return g_timeoutQueries;
}

size_t fendSubscribers(long dev_no, int event_type) {
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> guard(d.lock);
    return std::count_if(d.subs.begin(), d.subs.end(), [&](const std::shared_ptr<Subscription>& s) {
        return !s->removed && s->dev == dev_no && s->event == event_type;
    });
}

bool fendBlindReport(AM_FEND_BlindEvent_t event) {
    BlindScan& b = blind();
    AM_FEND_BlindCallback_t cb;
    void* user;
    long dev;
    {
        std::lock_guard<std::mutex> guard(b.lock);
        cb = b.cb;
        user = b.user;
        dev = b.dev;
    }
    if (cb == nullptr || !fend().get().blindRunning) {
        return false;
    }
    cb(dev, &event, user);
    return true;
}

}  // namespace vyrsoc::sim

extern "C" {

int AM_FEND_Open(int dev_no, const AM_FEND_OpenPara_t* para) {
    record("AM_FEND_Open", args(dev_no, para != nullptr ? para->mode : 0));
    int result = resultOr("AM_FEND_Open", 0);
    if (result == 0) {
        fend().edit([](FendState& s) { s.fendOpen = true; });
    }
    return result;
}

int AM_FEND_Close(int dev_no) {
    int result = plain("AM_FEND_Close", args(dev_no));
    fend().edit([](FendState& s) { s.fendOpen = false; });
    return result;
}

int AM_FEND_SetMode(int dev_no, int mode) {
    int result = plain("AM_FEND_SetMode", args(dev_no, mode));
    if (result == 0) {
        fend().edit([mode](FendState& s) { s.fendMode = mode; });
    }
    return result;
}

int AM_FEND_SetPara(int dev_no, const dvb_frontend_parameters* para) {
    int result = plain("AM_FEND_SetPara", args(dev_no) + ", " + paraText(para));
    if (result == 0 && para != nullptr) {
        fend().edit([para](FendState& s) { s.fendPara = *para; });
    }
    FendState now = fend().get();
    if (now.emitOnSetPara) {
        vyrsoc::sim::fendEmit(dev_no, AM_FEND_EVT_STATUS_CHANGED, now.setParaEvent);
        vyrsoc::sim::fendFlush();
    }
    return result;
}

int AM_FEND_Lock(int dev_no, const dvb_frontend_parameters* para, fe_status_t* status) {
    int result = plain("AM_FEND_Lock", args(dev_no) + ", " + paraText(para));
    if (result == 0 && para != nullptr) {
        int locked = fend().edit([para](FendState& s) {
            s.fendPara = *para;
            return s.lockStatus;
        });
        if (status != nullptr) {
            *status = static_cast<fe_status_t>(locked);
        }
    }
    return result;
}

int AM_FEND_GetPara(int dev_no, dvb_frontend_parameters* para) {
    return reading("AM_FEND_GetPara", dev_no, para,
                   [para](FendState& s) { *para = s.reportSet ? s.reported : s.fendPara; });
}

int AM_FEND_GetStatus(int dev_no, fe_status_t* status) {
    return reading("AM_FEND_GetStatus", dev_no, status,
                   [status](FendState& s) { *status = static_cast<fe_status_t>(s.lockStatus); });
}

int AM_FEND_SetSubSystem(int dev_no, unsigned int sub_sys) {
    int result = plain("AM_FEND_SetSubSystem", args(dev_no, sub_sys));
    if (result == 0) {
        fend().edit([sub_sys](FendState& s) { s.subSystem = sub_sys; });
    }
    return result;
}

int AM_FEND_SetProp(int dev_no, const dtv_properties* prop) {
    std::string text = args(dev_no);
    if (prop != nullptr && prop->props != nullptr) {
        for (uint32_t i = 0; i < prop->num; ++i) {
            text += ", " + args(prop->props[i].cmd) + "=" + args(prop->props[i].u.data);
        }
    }
    int result = plain("AM_FEND_SetProp", text);
    if (result == 0 && prop != nullptr && prop->props != nullptr) {
        fend().edit([prop](FendState& s) {
            for (uint32_t i = 0; i < prop->num; ++i) {
                s.propsSet.emplace_back(prop->props[i].cmd, prop->props[i].u.data);
            }
        });
    }
    return result;
}

// Property 43 answers the PLP list through the buffer's pointer field (count
// in reserved word 0, at most as many identifiers as the caller's 256-byte
// table holds); property 18 the TMCC words.
int AM_FEND_GetProp(int dev_no, dtv_properties* prop) {
    std::string text = args(dev_no);
    if (prop != nullptr && prop->props != nullptr) {
        for (uint32_t i = 0; i < prop->num; ++i) {
            text += ", " + args(prop->props[i].cmd);
        }
    }
    record("AM_FEND_GetProp", text);
    if (prop == nullptr || prop->props == nullptr) {
        return -1;
    }
    int result = resultOr("AM_FEND_GetProp", 0);
    if (result != 0) {
        return result;
    }
    fend().edit([prop](FendState& s) {
        for (uint32_t i = 0; i < prop->num; ++i) {
            dtv_property& p = prop->props[i];
            if (p.cmd == DTV_DVBT2_PLP_ID) {
                p.u.buffer.reserved1[0] = s.plpCount;
                auto* ids = static_cast<uint8_t*>(p.u.buffer.reserved2);
                if (ids != nullptr) {
                    std::copy_n(s.plpIds.begin(), std::min<size_t>(s.plpIds.size(), 256), ids);
                }
            } else if (p.cmd == DTV_ISDBT_TMCC) {
                std::copy_n(s.tmcc, 3, p.u.buffer.reserved1);
            }
        }
    });
    return 0;
}

int AM_FEND_GetBER(int dev_no, int* ber) {
    return reading("AM_FEND_GetBER", dev_no, ber, [ber](FendState& s) { *ber = s.ber; });
}

int AM_FEND_GetSNR(int dev_no, int* snr) {
    return reading("AM_FEND_GetSNR", dev_no, snr, [snr](FendState& s) { *snr = s.snr; });
}

int AM_FEND_GetStrength(int dev_no, int* strength) {
    return reading("AM_FEND_GetStrength", dev_no, strength,
                   [strength](FendState& s) { *strength = s.strength; });
}

int AM_FEND_GetAtvStatus(int dev_no, atv_status_t* status) {
    return reading("AM_FEND_GetAtvStatus", dev_no, status, [status](FendState& s) { *status = s.atvStatus; });
}

int AM_FEND_SetVoltage(int dev_no, fe_sec_voltage_t voltage) {
    int result = plain("AM_FEND_SetVoltage", args(dev_no, voltage));
    if (result == 0) {
        fend().edit([voltage](FendState& s) { s.voltage = voltage; });
    }
    return result;
}

int AM_FEND_SetTone(int dev_no, fe_sec_tone_mode_t tone) {
    int result = plain("AM_FEND_SetTone", args(dev_no, tone));
    if (result == 0) {
        fend().edit([tone](FendState& s) { s.tone = tone; });
    }
    return result;
}

int AM_FEND_DiseqcSendMasterCmd(int dev_no, dvb_diseqc_master_cmd* cmd) {
    if (cmd == nullptr) {
        record("AM_FEND_DiseqcSendMasterCmd", args(dev_no) + ", (null)");
        return -1;
    }
    size_t len = std::min<size_t>(cmd->msg_len, sizeof cmd->msg);
    int result =
        plain("AM_FEND_DiseqcSendMasterCmd", args(dev_no) + ", " + vyrsoc::sim::hexBytes(cmd->msg, len));
    if (result == 0) {
        fend().edit([&](FendState& s) { s.diseqc.emplace_back(cmd->msg, cmd->msg + len); });
    }
    return result;
}

int AM_FEND_DiseqcSendBurst(int dev_no, fe_sec_mini_cmd_t minicmd) {
    return plain("AM_FEND_DiseqcSendBurst", args(dev_no, minicmd));
}

int AM_FEND_Diseqccmd_SetLNBPort4(int dev_no, int lnbport, int polarisation, int lnb_lof_type) {
    return plain("AM_FEND_Diseqccmd_SetLNBPort4", args(dev_no, lnbport, polarisation, lnb_lof_type));
}

int AM_FEND_Diseqccmd_SetLNBPort16(int dev_no, int lnbport, int polarisation, int lnb_lof_type) {
    return plain("AM_FEND_Diseqccmd_SetLNBPort16", args(dev_no, lnbport, polarisation, lnb_lof_type));
}

int AM_FEND_Diseqccmd_StorePosition(int dev_no, unsigned char position) {
    return plain("AM_FEND_Diseqccmd_StorePosition", args(dev_no, position));
}

int AM_FEND_Diseqccmd_GotoPositioner(int dev_no, unsigned char position) {
    return plain("AM_FEND_Diseqccmd_GotoPositioner", args(dev_no, position));
}

int AM_FEND_Diseqccmd_SetPositionerELimit(int dev_no) {
    return plain("AM_FEND_Diseqccmd_SetPositionerELimit", args(dev_no));
}

int AM_FEND_Diseqccmd_SetPositionerWLimit(int dev_no) {
    return plain("AM_FEND_Diseqccmd_SetPositionerWLimit", args(dev_no));
}

int AM_FEND_Diseqccmd_DisablePositionerLimit(int dev_no) {
    return plain("AM_FEND_Diseqccmd_DisablePositionerLimit", args(dev_no));
}

int AM_FEND_Diseqccmd_SetPositionerHalt(int dev_no) {
    return plain("AM_FEND_Diseqccmd_SetPositionerHalt", args(dev_no));
}

int AM_FEND_Diseqccmd_GotoxxAngularPositioner(int dev_no, double local_longitude, double local_latitude,
                                              double satellite_longitude) {
    return plain("AM_FEND_Diseqccmd_GotoxxAngularPositioner",
                 args(dev_no, local_longitude, local_latitude, satellite_longitude));
}

int AM_FEND_Diseqccmd_SetODUChannel(int dev_no, unsigned char ub_number, unsigned char inputbank_number,
                                    int transponder_freq, int oscillator_freq, int ub_freq) {
    return plain("AM_FEND_Diseqccmd_SetODUChannel",
                 args(dev_no, ub_number, inputbank_number, transponder_freq, oscillator_freq, ub_freq));
}

int AM_FEND_BlindScan(int dev_no, AM_FEND_BlindCallback_t cb, void* user_data, unsigned int start_freq,
                      unsigned int stop_freq) {
    int result = plain("AM_FEND_BlindScan", args(dev_no, start_freq, stop_freq));
    if (result == 0) {
        BlindScan& b = blind();
        {
            std::lock_guard<std::mutex> guard(b.lock);
            b.cb = cb;
            b.user = user_data;
            b.dev = dev_no;
        }
        fend().edit([](FendState& s) { s.blindRunning = true; });
    }
    return result;
}

int AM_FEND_BlindExit(int dev_no) {
    int result = plain("AM_FEND_BlindExit", args(dev_no));
    fend().edit([](FendState& s) { s.blindRunning = false; });
    return result;
}

int AM_VLFEND_Open(int dev_no, const AM_VLFEND_OpenPara_t* para) {
    record("AM_VLFEND_Open", args(dev_no, para != nullptr ? para->mode : 0));
    int result = resultOr("AM_VLFEND_Open", 0);
    if (result == 0) {
        fend().edit([](FendState& s) { s.vlfendOpen = true; });
    }
    return result;
}

int AM_VLFEND_Close(int dev_no) {
    int result = plain("AM_VLFEND_Close", args(dev_no));
    fend().edit([](FendState& s) { s.vlfendOpen = false; });
    return result;
}

int AM_VLFEND_SetMode(int dev_no, int mode) {
    int result = plain("AM_VLFEND_SetMode", args(dev_no, mode));
    if (result == 0) {
        fend().edit([mode](FendState& s) { s.vlfendMode = mode; });
    }
    return result;
}

int AM_VLFEND_SetPara(int dev_no, const dvb_frontend_parameters* para) {
    int result = plain("AM_VLFEND_SetPara", args(dev_no) + ", " + paraText(para));
    if (result == 0 && para != nullptr) {
        fend().edit([para](FendState& s) { s.vlfendPara = *para; });
    }
    return result;
}

int AM_VLFEND_GetPara(int dev_no, dvb_frontend_parameters* para) {
    return reading("AM_VLFEND_GetPara", dev_no, para,
                   [para](FendState& s) { *para = s.vlReportSet ? s.vlReported : s.vlfendPara; });
}

int AM_VLFEND_GetStatus(int dev_no, fe_status_t* status) {
    return reading("AM_VLFEND_GetStatus", dev_no, status, [status](FendState& s) {
        *status = static_cast<fe_status_t>(s.atvStatus.atv_lock ? FE_HAS_LOCK : FE_TIMEDOUT);
    });
}

int AM_VLFEND_GetAtvStatus(int dev_no, atv_status_t* status) {
    return reading("AM_VLFEND_GetAtvStatus", dev_no, status,
                   [status](FendState& s) { *status = s.atvStatus; });
}

int AM_VLFEND_GetSoundSystem(int dev_no, int* sound_sys) {
    return reading("AM_VLFEND_GetSoundSystem", dev_no, sound_sys,
                   [sound_sys](FendState& s) { *sound_sys = s.soundSystem; });
}

int AM_VLFEND_SetSoundOutputMode(int dev_no, int mode) {
    int result =
        plain("AM_VLFEND_SetSoundOutputMode", args(dev_no, vyrsoc::sim::hex(static_cast<unsigned>(mode))));
    if (result == 0) {
        fend().edit([mode](FendState& s) {
            s.soundOutputSet = mode;
            s.soundSystem = mode;
        });
    }
    return result;
}

int AM_VLFEND_DetectStandard(int dev_no) {
    int result = plain("AM_VLFEND_DetectStandard", args(dev_no));
    fend().edit([](FendState& s) { ++s.detections; });
    return result;
}

int AM_EVT_Subscribe(long dev_no, int event_type, AM_EVT_Callback_t cb, void* data) {
    record("AM_EVT_Subscribe", args(dev_no, vyrsoc::sim::hex(static_cast<unsigned>(event_type))));
    if (cb == nullptr) {
        return -1;
    }
    int result = resultOr("AM_EVT_Subscribe", 0);
    if (result != 0) {
        return result;
    }
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> guard(d.lock);
    d.ensureThread();
    auto sub = std::make_shared<Subscription>();
    sub->dev = dev_no;
    sub->event = event_type;
    sub->cb = cb;
    sub->data = data;
    d.subs.push_back(sub);
    return 0;
}

int AM_EVT_Unsubscribe(long dev_no, int event_type, AM_EVT_Callback_t cb, void* data) {
    record("AM_EVT_Unsubscribe", args(dev_no, vyrsoc::sim::hex(static_cast<unsigned>(event_type))));
    Dispatcher& d = dispatcher();
    std::unique_lock<std::mutex> guard(d.lock);
    auto it = std::find_if(d.subs.begin(), d.subs.end(), [&](const std::shared_ptr<Subscription>& s) {
        return !s->removed && s->dev == dev_no && s->event == event_type && s->cb == cb && s->data == data;
    });
    if (it == d.subs.end()) {
        return -1;
    }
    std::shared_ptr<Subscription> sub = *it;
    sub->removed = true;
    d.subs.erase(it);
    // A handler unsubscribing itself cannot wait for its own return.
    if (std::this_thread::get_id() != d.threadId) {
        d.cond.wait(guard, [&] { return sub->running == 0; });
    }
    return 0;
}

int AM_TIME_GetTimeSpecTimeout(int timeout, struct timespec* ts) {
    ++g_timeoutQueries;
    if (ts == nullptr) {
        return -1;
    }
    clock_gettime(CLOCK_MONOTONIC, ts);
    long long ns = static_cast<long long>(ts->tv_nsec) + static_cast<long long>(timeout) * 1000000LL;
    ts->tv_sec += static_cast<time_t>(ns / 1000000000LL);
    ts->tv_nsec = static_cast<long>(ns % 1000000000LL);
    return 0;
}

int AM_FileEcho(const char* name, const char* cmd) {
    record("AM_FileEcho", args(name, cmd));
    if (name == nullptr || cmd == nullptr) {
        return -1;
    }
    int result = resultOr("AM_FileEcho", 0);
    if (result != 0) {
        return result;
    }
    std::string path = vyrhost::rootPath(name);
    std::string old;
    if (!vyrhost::readFile(path, &old)) {
        return -1;  // like a kernel attribute: never created
    }
    return vyrhost::writeFileAtomic(path, cmd, 0644) == 0 ? 0 : -1;
}
}
