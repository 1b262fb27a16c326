// Console output of the store: single values, padded section tables, the
// module listing for clients and free text lines.
#include "VyrJsonData.h"

#include <json/json.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "VyrJsonDataLog.h"
#include "vyrhost/unique_fd.h"

namespace {
// The entry of `outer`[a][b], or null.
template <typename Map>
const typename Map::mapped_type::mapped_type* findEntry(const Map& outer, const std::string& a,
                                                        const std::string& b) {
    auto o = outer.find(a);
    if (o == outer.end()) {
        return nullptr;
    }
    auto i = o->second.find(b);
    return i == o->second.end() ? nullptr : &i->second;
}
}  // namespace

int VyrJsonData::writeConsoleLine(const std::string& text) {
    // Written to the device directly: the text is never interpreted.
    vyrhost::UniqueFd fd(::open(m_consolePath.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        ALOGE("console open error: %s", strerror(errno));
        return -1;
    }
    // Text from peers: control characters (terminal escapes, carriage returns)
    // are written as \xNN, so nothing a peer stores can steer the console.
    std::string line;
    line.reserve(text.size() + 1);
    for (unsigned char c : text) {
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            line += esc;
        } else {
            line += static_cast<char>(c);
        }
    }
    line += '\n';
    const char* p = line.data();
    size_t left = line.size();
    int rc = 0;
    while (left > 0) {
        ssize_t n = ::write(fd.get(), p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ALOGE("console write error: %s", strerror(errno));
            rc = -1;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return rc;
}

int VyrJsonData::printToConsole(const std::string& text) {
    writeConsoleLine(text);
    return 0;
}

int VyrJsonData::printData(const std::string& field, const std::string& section, const std::string& key,
                           int n, const std::string* args) {
    if (!isHasConsole) {
        ALOGI("printData not have console\n");
        return 0;
    }
    if (key != "all") {
        std::string value;
        readData(field, section, key, value);
        if (writeConsoleLine(value) != 0 || writeConsoleLine("") != 0) {
            return -1;
        }
        return 0;
    }
    std::vector<std::string> keys;
    {
        std::lock_guard<std::mutex> lk(mtxFile);
        const std::vector<std::string>* found = findEntry(JDInfo, field, section);
        if (found == nullptr) {
            return -1;
        }
        keys = *found;
    }
    if (keys.empty()) {
        int event;
        {
            std::lock_guard<std::mutex> lk(mtxRegCB);
            const DEBUG_CB_TAG_S* reg = findEntry(JDCB, field, section);
            if (reg == nullptr) {
                return -1;
            }
            event = reg->event;
        }
        notify(event, n, args);
        return 0;
    }
    Json::Value doc;
    {
        std::lock_guard<std::mutex> lk(mtxFile);
        loadDocument(doc, "readData open error");
    }
    for (const std::string& k : keys) {
        std::string value;
        valueOf(doc, field, section, k, value);
        std::string line = "\t" + k;
        if (k.size() < static_cast<size_t>(MaxDisplayKeyPlusSpaceLen)) {
            line.append(MaxDisplayKeyPlusSpaceLen - k.size(), ' ');
        }
        line += " " + value;
        if (writeConsoleLine(line) != 0) {
            return -1;
        }
    }
    return 0;
}

int VyrJsonData::getModuleInfo(std::vector<std::string>& out) {
    std::lock_guard<std::mutex> lk(mtxFile);
    JDInfo.clear();
    Json::Value doc;
    loadDocument(doc, "readData open error");
    if (doc.isObject()) {
        for (const std::string& fieldName : doc.getMemberNames()) {
            const Json::Value& field = doc[fieldName];
            if (!field.isObject()) {
                continue;
            }
            out.push_back("json_field");
            out.push_back(fieldName);
            SectionKeys& sections = JDInfo[fieldName];
            for (const std::string& secName : field.getMemberNames()) {
                const Json::Value& sec = field[secName];
                if (!sec.isObject()) {
                    continue;
                }
                out.push_back("json_sec");
                out.push_back(secName);
                std::vector<std::string>& keys = sections[secName];
                for (const std::string& keyName : sec.getMemberNames()) {
                    out.push_back("json_key");
                    out.push_back(keyName);
                    keys.push_back(keyName);
                }
            }
        }
    }
    std::map<std::string, std::map<std::string, DEBUG_CB_TAG_S>> callbacks;
    {
        std::lock_guard<std::mutex> cbLock(mtxRegCB);
        callbacks = JDCB;
    }
    for (const auto& field : callbacks) {
        out.push_back("json_field");
        out.push_back(field.first);
        SectionKeys sections;
        for (const auto& sec : field.second) {
            out.push_back("json_sec");
            out.push_back(sec.first);
            out.push_back("json_key");
            out.push_back("CB_" + sec.second.tag);
            sections[sec.first];
        }
        JDInfo.emplace(field.first, std::move(sections));  // a field with stored data keeps its entry
    }
    return 0;
}
