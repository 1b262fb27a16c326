#include "vyrtest/upnp_control_point.h"

#include <sstream>

#include "vyrtest/process.h"

namespace vyrtest {

namespace {

const char kPython[] = "/usr/bin/python3";

std::vector<std::string> command(const char* how, const std::string& who,
                                 const std::vector<std::string>& args, const std::string& iface) {
    std::vector<std::string> argv = {kPython, VYR_UPNP_CONTROL_POINT, "--iface", iface, how, who};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char c = text[++i];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool controlPointSupported(std::string* reason) {
    std::string out;
    int rc = runToEnd({kPython, "-c",
                       "import gi; gi.require_version('GUPnP', '1.6'); gi.require_version('GSSDP', '1.6'); "
                       "from gi.repository import GUPnP, GSSDP"},
                      &out, 30000);
    if (rc != 0) {
        *reason = "no GUPnP for /usr/bin/python3: " + out;
        return false;
    }
    return true;
}

std::vector<std::string> controlPointCommand(const std::string& uuid, const std::vector<std::string>& args,
                                             const std::string& iface) {
    return command("--uuid", uuid, args, iface);
}

std::vector<std::string> controlPointCommandByType(const std::string& type,
                                                   const std::vector<std::string>& args,
                                                   const std::string& iface) {
    return command("--type", type, args, iface);
}

std::vector<std::string> callArgs(const std::vector<std::string>& calls) {
    std::vector<std::string> args = {"call"};
    for (const std::string& c : calls) {
        if (args.size() > 1) {
            args.push_back("+");
        }
        std::istringstream words(c);
        std::string w;
        while (words >> w) {
            args.push_back(w);
        }
    }
    return args;
}

std::vector<UpnpReply> parseCallReplies(const std::string& output) {
    std::vector<UpnpReply> replies;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 5, "call ") == 0) {
            replies.emplace_back();
            replies.back().action = line.substr(5);
        } else if (replies.empty()) {
            continue;
        } else if (line.compare(0, 4, "out ") == 0) {
            size_t eq = line.find('=');
            if (eq != std::string::npos) {
                replies.back().outs[line.substr(4, eq - 4)] = unescape(line.substr(eq + 1));
            }
        } else if (line == "ok") {
            replies.back().ok = true;
        } else if (line.compare(0, 6, "fault ") == 0) {
            std::istringstream words(line.substr(6));
            words >> replies.back().faultCode;
            std::getline(words >> std::ws, replies.back().faultText);
            replies.back().faultText = unescape(replies.back().faultText);
        }
    }
    return replies;
}

std::vector<std::string> parseEvents(const std::string& output, const std::string& service,
                                     const std::string& variable) {
    std::vector<std::string> values;
    std::string prefix = "event " + service + " " + variable + " ";
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            values.push_back(unescape(line.substr(prefix.size())));
        }
    }
    return values;
}

}  // namespace vyrtest
