#pragma once
// The lines of `ipccall --events DLNA 0` ("0 ID DATA"), parsed in order.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

struct DlnaEvent {
    int id;
    Json::Value data;
};

inline std::vector<DlnaEvent> parseDlnaEvents(const std::string& output) {
    std::vector<DlnaEvent> out;
    std::istringstream lines(output);
    std::string line;
    Json::CharReaderBuilder builder;
    while (std::getline(lines, line)) {
        int type = -1;
        int id = -1;
        int used = 0;
        if (std::sscanf(line.c_str(), "%d %d %n", &type, &id, &used) < 2 || type != 0) {
            continue;
        }
        DlnaEvent e{id, Json::Value()};
        std::string text = line.substr(static_cast<size_t>(used));
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(text.data(), text.data() + text.size(), &e.data, &errors);
        out.push_back(e);
    }
    return out;
}
