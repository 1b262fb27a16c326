// UPnP actions as the renderer's action handler receives them from a control
// point: any action of its services with any argument texts (InstanceID,
// SetAVTransportURI's URI and metadata, Seek units and targets, volumes),
// checked against the services' descriptions and handed to the delegate.
// Input: the action's index, then its in-arguments in order, 0-separated;
// arguments past the input's end are not sent.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Aml_MediaRenderDelegate.h"
#include "PltMediaRenderer.h"
#include "scratch_file.h"

namespace {

struct Renderer {
    Renderer() : device("fuzz", false, "00000000-0000-0000-0000-000000000001") {
        ::setenv("VYR_RUNTIME_DIR", scratchDir("renderer", true).c_str(), 1);
        device.SetDelegate(Aml_MediaRenderDelegate::getInstance());
        device.Start();
        for (const auto& service : device.GetServices()) {
            for (const auto& desc : service->GetActionDescs()) {
                // The volume query asks the platform, which is not there.
                if (desc->GetName() != "GetVolume") {
                    actions.push_back(desc.get());
                }
            }
        }
    }
    PLT_MediaRenderer device;
    std::vector<PLT_ActionDesc*> actions;
};

// Network URIs make the player open a connection; the handler's reading of
// the argument is the same for any other text.
bool opensConnection(const std::string& value) {
    NPT_String text(value.c_str());
    return text.StartsWith("http://", true) || text.StartsWith("https://", true) ||
           text.StartsWith("rtsp://", true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Renderer* renderer = new Renderer();
    if (size == 0 || renderer->actions.empty()) {
        return 0;
    }
    const PLT_ActionDesc& desc = *renderer->actions[data[0] % renderer->actions.size()];
    PLT_ActionReference action = std::make_shared<PLT_Action>(desc);
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    size_t at = 0;
    for (const PLT_ArgumentDesc& arg : desc.GetArgumentDescs()) {
        if (arg.IsOutput() || at > rest.size()) {
            continue;
        }
        size_t end = rest.find('\0', at);
        end = end == std::string::npos ? rest.size() : end;
        const std::string value = rest.substr(at, end - at);
        if (opensConnection(value)) {
            return 0;
        }
        action->SetInput(arg.GetName().GetChars(), value.c_str());
        at = end + 1;
    }
    PLT_HttpRequestContext context("127.0.0.1");
    (void)renderer->device.OnAction(action, context);
    (void)action->GetOutputs();
    return 0;
}
