#include "fake_usb_bus.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace karaoke_test {

namespace {

FakeUsbBus* g_bus = nullptr;
thread_local bool t_inHotplugCallback = false;

int apiInit(libusb_context** ctx) {
    return g_bus->init(ctx);
}
void apiExit(libusb_context* ctx) {
    g_bus->exit(ctx);
}
int apiHandleEvents(libusb_context*, struct timeval* tv) {
    return g_bus->handleEvents(tv);
}
int apiHasCapability(uint32_t cap) {
    return cap == LIBUSB_CAP_HAS_HOTPLUG ? 1 : 0;
}
int apiRegister(libusb_context*, int events, int flags, int, int, int, libusb_hotplug_callback_fn cb,
                void* user, libusb_hotplug_callback_handle* handle) {
    return g_bus->registerHotplug(events, flags, cb, user, handle);
}
void apiDeregister(libusb_context*, libusb_hotplug_callback_handle handle) {
    g_bus->deregisterHotplug(handle);
}
ssize_t apiDeviceList(libusb_context*, libusb_device*** list) {
    return g_bus->deviceList(list);
}
void apiFreeDeviceList(libusb_device** list, int) {
    g_bus->freeDeviceList(list);
}
int apiDeviceDescriptor(libusb_device* dev, struct libusb_device_descriptor* desc) {
    return g_bus->deviceDescriptor(dev, desc);
}
int apiActiveConfig(libusb_device* dev, struct libusb_config_descriptor** config) {
    return g_bus->configDescriptor(dev, config);
}
int apiConfig(libusb_device* dev, uint8_t, struct libusb_config_descriptor** config) {
    return g_bus->configDescriptor(dev, config);
}
void apiFreeConfig(struct libusb_config_descriptor* config) {
    g_bus->freeConfigDescriptor(config);
}
uint8_t apiBus(libusb_device* dev) {
    return g_bus->busNumber(dev);
}
uint8_t apiAddress(libusb_device* dev) {
    return g_bus->deviceAddress(dev);
}
int apiOpen(libusb_device* dev, libusb_device_handle** handle) {
    return g_bus->open(dev, handle);
}
void apiClose(libusb_device_handle* handle) {
    g_bus->close(handle);
}
int apiKernelDriverActive(libusb_device_handle* handle, int itf) {
    return g_bus->kernelDriverActive(handle, itf);
}
int apiDetach(libusb_device_handle* handle, int itf) {
    return g_bus->detachKernelDriver(handle, itf);
}
int apiClaim(libusb_device_handle* handle, int itf) {
    return g_bus->claim(handle, itf);
}
int apiRelease(libusb_device_handle* handle, int itf) {
    return g_bus->release(handle, itf);
}
int apiControl(libusb_device_handle* handle, uint8_t requestType, uint8_t request, uint16_t value,
               uint16_t index, unsigned char* data, uint16_t length, unsigned int timeout) {
    return g_bus->controlTransfer(handle, requestType, request, value, index, data, length, timeout);
}
int apiString(libusb_device_handle* handle, uint8_t index, unsigned char* data, int length) {
    return g_bus->stringDescriptor(handle, index, data, length);
}

const UsbApi kFakeApi = {
    apiInit,
    apiExit,
    apiHandleEvents,
    apiHasCapability,
    apiRegister,
    apiDeregister,
    apiDeviceList,
    apiFreeDeviceList,
    apiDeviceDescriptor,
    apiActiveConfig,
    apiConfig,
    apiFreeConfig,
    apiBus,
    apiAddress,
    apiOpen,
    apiClose,
    apiKernelDriverActive,
    apiDetach,
    apiClaim,
    apiRelease,
    apiControl,
    apiString,
    nullptr,  // the dongle answers through control transfers only
};

}  // namespace

FakeUsbDevice compositeDongle(FakeDongle& dongle) {
    QvUsbDevInfo info = dongle.deviceInfo();
    FakeUsbDevice dev;
    dev.bus = info.bus;
    dev.addr = info.addr;
    dev.vid = info.vid;
    dev.pid = info.pid;
    dev.interfaces = {{0, {{1, 1}}}, {1, {{1, 2}, {1, 2}}}, {3, {{3, 0}}}};
    dev.manufacturer = info.vname;
    dev.product = info.device;
    dev.serial = info.serial;
    dev.kernelDriver = true;
    dev.dongle = &dongle;
    return dev;
}

struct FakeUsbBus::ConfigBlock {
    libusb_config_descriptor config{};
    std::vector<libusb_interface> interfaces;
    std::vector<std::vector<libusb_interface_descriptor>> alts;
    std::vector<libusb_endpoint_descriptor> endpoints;
};

FakeUsbBus::FakeUsbBus() {
    g_bus = this;
    setUsbApi(&kFakeApi);
}

FakeUsbBus::~FakeUsbBus() {
    setUsbApi(nullptr);
    g_bus = nullptr;
}

void FakeUsbBus::add(const FakeUsbDevice& device) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nodes.push_back(Node{device});
}

void FakeUsbBus::plug(const FakeUsbDevice& device) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nodes.push_back(Node{device});
        m_events.emplace_back(&m_nodes.back(), LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
    }
    m_cond.notify_all();
}

void FakeUsbBus::unplug(uint8_t bus, uint8_t addr) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Node& n : m_nodes) {
            if (n.present && n.dev.bus == bus && n.dev.addr == addr) {
                n.present = false;
                m_events.emplace_back(&n, LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT);
            }
        }
    }
    m_cond.notify_all();
}

std::vector<UsbCall> FakeUsbBus::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

bool FakeUsbBus::waitCalls(const std::string& name, size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t seen = 0;
        for (const UsbCall& c : m_calls) {
            seen += c.name == name ? 1 : 0;
        }
        return seen >= n;
    });
}

int FakeUsbBus::count(const std::string& name, uint8_t bus, uint8_t addr) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int seen = 0;
    for (const UsbCall& c : m_calls) {
        seen += c.name == name && c.bus == bus && c.addr == addr ? 1 : 0;
    }
    return seen;
}

int FakeUsbBus::openHandles() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_handles.size());
}

int FakeUsbBus::closesDuringTransfer() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closesDuringTransfer;
}

void FakeUsbBus::record(UsbCall call) {
    call.thread = std::this_thread::get_id();
    call.inHotplugCallback = t_inHotplugCallback;
    m_calls.push_back(call);
    m_cond.notify_all();
}

int FakeUsbBus::init(libusb_context** ctx) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"init"});
    if (m_initFails) {
        return LIBUSB_ERROR_OTHER;
    }
    *ctx = reinterpret_cast<libusb_context*>(this);
    return 0;
}

void FakeUsbBus::setInitFails(bool fails) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_initFails = fails;
}

void FakeUsbBus::exit(libusb_context*) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"exit"});
}

void FakeUsbBus::dispatch(Node* n, libusb_hotplug_event event) {
    std::vector<Hotplug> targets;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& h : m_hotplugs) {
            if (h.second.events & event) {
                targets.push_back(h.second);
            }
        }
    }
    t_inHotplugCallback = true;
    for (const Hotplug& h : targets) {
        h.cb(reinterpret_cast<libusb_context*>(this), reinterpret_cast<libusb_device*>(n), event, h.user);
    }
    t_inHotplugCallback = false;
}

int FakeUsbBus::handleEvents(struct timeval* tv) {
    std::pair<Node*, libusb_hotplug_event> event;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::chrono::microseconds full =
            std::chrono::seconds(tv->tv_sec) + std::chrono::microseconds(tv->tv_usec);
        if (m_hotplugs.empty()) {
            // Nothing to deliver: a short wait keeps the event thread from spinning.
            m_cond.wait_for(lock, std::min(full, std::chrono::microseconds(5000)));
            return 0;
        }
        m_cond.wait_for(lock, full, [this] { return !m_events.empty() || m_hotplugs.empty(); });
        if (m_events.empty() || m_hotplugs.empty()) {
            return 0;
        }
        event = m_events.front();
        m_events.pop_front();
    }
    dispatch(event.first, event.second);
    return 0;
}

int FakeUsbBus::registerHotplug(int events, int flags, libusb_hotplug_callback_fn cb, void* user,
                                libusb_hotplug_callback_handle* handle) {
    std::vector<Node*> present;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        record({"hotplug_register"});
        int id = m_nextHotplug++;
        m_hotplugs[id] = Hotplug{events, cb, user};
        if (handle != nullptr) {
            *handle = id;
        }
        if ((flags & LIBUSB_HOTPLUG_ENUMERATE) && (events & LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED)) {
            for (Node& n : m_nodes) {
                if (n.present) {
                    present.push_back(&n);
                }
            }
        }
    }
    // The devices already there, on the registering thread; only this callback.
    t_inHotplugCallback = true;
    for (Node* n : present) {
        cb(reinterpret_cast<libusb_context*>(this), reinterpret_cast<libusb_device*>(n),
           LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED, user);
    }
    t_inHotplugCallback = false;
    return 0;
}

void FakeUsbBus::deregisterHotplug(libusb_hotplug_callback_handle handle) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        record({"hotplug_deregister"});
        m_hotplugs.erase(handle);
    }
    m_cond.notify_all();
}

ssize_t FakeUsbBus::deviceList(libusb_device*** list) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"get_device_list"});
    std::vector<libusb_device*> devices;
    for (Node& n : m_nodes) {
        if (n.present) {
            devices.push_back(reinterpret_cast<libusb_device*>(&n));
        }
    }
    libusb_device** out = new libusb_device*[devices.size() + 1];
    for (size_t i = 0; i < devices.size(); ++i) {
        out[i] = devices[i];
    }
    out[devices.size()] = nullptr;
    *list = out;
    return static_cast<ssize_t>(devices.size());
}

void FakeUsbBus::freeDeviceList(libusb_device** list) {
    delete[] list;
}

int FakeUsbBus::deviceDescriptor(libusb_device* dev, struct libusb_device_descriptor* desc) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const FakeUsbDevice& d = node(dev)->dev;
    memset(desc, 0, sizeof *desc);
    desc->bLength = LIBUSB_DT_DEVICE_SIZE;
    desc->bDescriptorType = LIBUSB_DT_DEVICE;
    desc->bcdUSB = 0x0200;
    desc->bDeviceClass = d.deviceClass;
    desc->bDeviceSubClass = d.deviceSubClass;
    desc->idVendor = d.vid;
    desc->idProduct = d.pid;
    desc->bcdDevice = 0x0100;
    desc->iManufacturer = d.manufacturer.empty() ? 0 : 1;
    desc->iProduct = d.product.empty() ? 0 : 2;
    desc->iSerialNumber = d.serial.empty() ? 0 : 3;
    desc->bNumConfigurations = 1;
    return 0;
}

int FakeUsbBus::configDescriptor(libusb_device* dev, struct libusb_config_descriptor** config) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const FakeUsbDevice& d = node(dev)->dev;
    std::unique_ptr<ConfigBlock> block(new ConfigBlock());
    // Every HID setting has an interrupt IN and OUT endpoint.
    block->endpoints.resize(2);
    block->endpoints[0].bEndpointAddress = 0x81;
    block->endpoints[0].bmAttributes = LIBUSB_TRANSFER_TYPE_INTERRUPT;
    block->endpoints[0].wMaxPacketSize = 64;
    block->endpoints[1].bEndpointAddress = 0x02;
    block->endpoints[1].bmAttributes = LIBUSB_TRANSFER_TYPE_INTERRUPT;
    block->endpoints[1].wMaxPacketSize = 64;
    block->alts.resize(d.interfaces.size());
    block->interfaces.resize(d.interfaces.size());
    for (size_t i = 0; i < d.interfaces.size(); ++i) {
        const FakeInterface& itf = d.interfaces[i];
        for (size_t a = 0; a < itf.alts.size(); ++a) {
            libusb_interface_descriptor alt{};
            alt.bInterfaceNumber = itf.number;
            alt.bAlternateSetting = static_cast<uint8_t>(a);
            alt.bInterfaceClass = itf.alts[a].first;
            alt.bInterfaceSubClass = itf.alts[a].second;
            if (alt.bInterfaceClass == LIBUSB_CLASS_HID) {
                alt.bNumEndpoints = 2;
                alt.endpoint = block->endpoints.data();
            }
            block->alts[i].push_back(alt);
        }
        block->interfaces[i].altsetting = block->alts[i].data();
        block->interfaces[i].num_altsetting = static_cast<int>(block->alts[i].size());
    }
    block->config.bNumInterfaces = static_cast<uint8_t>(d.interfaces.size());
    block->config.interface = block->interfaces.data();
    *config = &block->config;
    m_configs[&block->config] = std::move(block);
    return 0;
}

void FakeUsbBus::freeConfigDescriptor(struct libusb_config_descriptor* config) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_configs.erase(config);
}

uint8_t FakeUsbBus::busNumber(libusb_device* dev) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return node(dev)->dev.bus;
}

uint8_t FakeUsbBus::deviceAddress(libusb_device* dev) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return node(dev)->dev.addr;
}

int FakeUsbBus::open(libusb_device* dev, libusb_device_handle** handle) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Node* n = node(dev);
    UsbCall call{"open"};
    call.bus = n->dev.bus;
    call.addr = n->dev.addr;
    record(call);
    ++n->opens;
    if (!n->present || n->dev.openFailures < 0) {
        return LIBUSB_ERROR_ACCESS;
    }
    if (n->dev.openFailures > 0) {
        --n->dev.openFailures;
        return LIBUSB_ERROR_ACCESS;
    }
    m_handles.push_back(Handle{n});
    *handle = reinterpret_cast<libusb_device_handle*>(&m_handles.back());
    return 0;
}

void FakeUsbBus::close(libusb_device_handle* handle) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Handle* h = handleOf(handle);
    UsbCall call{"close"};
    call.bus = h->node->dev.bus;
    call.addr = h->node->dev.addr;
    record(call);
    if (h->inFlight > 0) {
        ++m_closesDuringTransfer;
    }
    for (auto it = m_handles.begin(); it != m_handles.end(); ++it) {
        if (&*it == h) {
            m_handles.erase(it);
            break;
        }
    }
}

int FakeUsbBus::kernelDriverActive(libusb_device_handle* handle, int) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return handleOf(handle)->node->dev.kernelDriver ? 1 : 0;
}

int FakeUsbBus::detachKernelDriver(libusb_device_handle* handle, int) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"detach_kernel_driver"});
    FakeUsbDevice& d = handleOf(handle)->node->dev;
    if (d.detachFails) {
        return LIBUSB_ERROR_ACCESS;
    }
    d.kernelDriver = false;
    return 0;
}

int FakeUsbBus::claim(libusb_device_handle* handle, int itf) {
    std::lock_guard<std::mutex> lock(m_mutex);
    UsbCall call{"claim_interface"};
    call.index = static_cast<uint16_t>(itf);
    record(call);
    return handleOf(handle)->node->dev.claimFails ? LIBUSB_ERROR_BUSY : 0;
}

int FakeUsbBus::release(libusb_device_handle* handle, int itf) {
    std::lock_guard<std::mutex> lock(m_mutex);
    UsbCall call{"release_interface"};
    call.index = static_cast<uint16_t>(itf);
    record(call);
    if (handleOf(handle)->inFlight > 0) {
        ++m_closesDuringTransfer;
    }
    return 0;
}

int FakeUsbBus::controlTransfer(libusb_device_handle* handle, uint8_t requestType, uint8_t request,
                                uint16_t value, uint16_t index, unsigned char* data, uint16_t length,
                                unsigned int timeout) {
    Handle* h;
    FakeDongle* dongle;
    uint8_t report[4];
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        h = handleOf(handle);
        UsbCall call{"control_transfer"};
        call.bus = h->node->dev.bus;
        call.addr = h->node->dev.addr;
        call.requestType = requestType;
        call.request = request;
        call.value = value;
        call.index = index;
        call.length = length;
        call.timeout = timeout;
        record(call);
        dongle = h->node->dev.dongle;
        if (dongle == nullptr || length != 4) {
            return LIBUSB_ERROR_PIPE;
        }
        if (requestType == 0x21) {
            memcpy(h->node->report, data, 4);
            h->node->pending = true;
            return length;
        }
        if (!h->node->pending) {
            return LIBUSB_ERROR_PIPE;
        }
        h->node->pending = false;
        memcpy(report, h->node->report, 4);
        ++h->inFlight;
    }
    // The dongle may hold its answer: no lock of the bus while it does.
    int answered = -1;
    bool ok = dongle->answer(report, data, &answered);
    std::lock_guard<std::mutex> lock(m_mutex);
    --h->inFlight;
    return ok ? answered : LIBUSB_ERROR_TIMEOUT;
}

int FakeUsbBus::stringDescriptor(libusb_device_handle* handle, uint8_t index, unsigned char* data,
                                 int length) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const FakeUsbDevice& d = handleOf(handle)->node->dev;
    UsbCall call{"get_string_descriptor_ascii"};
    call.bus = d.bus;
    call.addr = d.addr;
    call.index = index;
    record(call);
    const std::string* text = index == 1   ? &d.manufacturer
                              : index == 2 ? &d.product
                              : index == 3 ? &d.serial
                                           : nullptr;
    if (text == nullptr || length <= 0) {
        return LIBUSB_ERROR_INVALID_PARAM;
    }
    // Like libusb: at most length - 1 characters, always terminated.
    int n = static_cast<int>(text->size()) < length - 1 ? static_cast<int>(text->size()) : length - 1;
    memcpy(data, text->data(), static_cast<size_t>(n));
    data[n] = '\0';
    return n;
}

}  // namespace karaoke_test
