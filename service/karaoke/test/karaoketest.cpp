// Interactive console of the karaoke service: one command word at a time,
// "name" or "name,argument".
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "KaraokeClient.h"
#include "vyrhost/usage.h"

using quorin::service::KaraokeClient;
using quorin::service::SoundEffect;

namespace {

void karaokeCallback(int evt, const Json::Value&) {
    printf("## evt: %d\n", evt);
    fflush(stdout);
}

void printHelp() {
    const char* lines[] = {"karaoke cmd:",          "\t enable ",
                           "\t disable ",           "\t isEnable ",
                           "\t getMicSoundEnable ", "\t setMicSoundEnable,1 ",
                           "\t getReverb ",         "\t setReverb,50 ",
                           "\t getMicVolume ",      "\t setMicVolume,50 ",
                           "\t getSoundEffect ",    "\t setSoundEffect,1 "};
    for (const char* line : lines) {
        printf("%s\n", line);
    }
}

// The whole of `text` as a decimal int; false for anything else (empty included).
bool parseArgument(const std::string& text, int* out) {
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    long value = strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < INT_MIN || value > INT_MAX) {
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

bool isSetCommand(const std::string& cmd) {
    return cmd == "setMicSoundEnable" || cmd == "setReverb" || cmd == "setMicVolume" ||
           cmd == "setSoundEffect";
}

void runCommand(KaraokeClient& client, const std::string& cmd, bool hasArg, const std::string& argText) {
    int arg = 0;
    const bool argOk = hasArg && parseArgument(argText, &arg);
    if (cmd == "help" || cmd == "?") {
        printHelp();
    } else if (cmd == "enable") {
        printf("ret: %d\n", client.enable());
    } else if (cmd == "disable") {
        printf("ret: %d\n", client.disable());
    } else if (cmd == "isEnable") {
        printf("ret: %d\n", client.isEnable());
    } else if (cmd == "getMicSoundEnable") {
        printf("ret: %d\n", client.getMicSoundEnable());
    } else if (cmd == "getReverb") {
        int value = -1;
        bool ret = client.getReverb(value);
        printf("ret: %d, value: %d\n", ret, value);
    } else if (cmd == "getMicVolume") {
        int volume = -1;
        bool ret = client.getMicVolume(volume);
        printf("ret: %d, volume: %d\n", ret, volume);
    } else if (cmd == "getSoundEffect") {
        SoundEffect idx = -1;
        bool ret = client.getSoundEffect(idx);
        printf("ret: %d, idx: %d\n", ret, idx);
    } else if (!isSetCommand(cmd)) {
        printf("unknown command: %s (help lists them)\n", cmd.c_str());
    } else if (!argOk) {
        // A set command without a usable number makes no call.
        printf("%s needs a whole number after the comma, as in %s,50\n", cmd.c_str(), cmd.c_str());
    } else if (cmd == "setMicSoundEnable") {
        printf("ret: %d\n", client.setMicSoundEnable(arg == 1));
    } else if (cmd == "setReverb") {
        printf("ret: %d\n", client.setReverb(arg));
    } else if (cmd == "setMicVolume") {
        printf("ret: %d\n", client.setMicVolume(arg));
    } else if (cmd == "setSoundEffect") {
        printf("ret: %d\n", client.setSoundEffect(arg));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rc =
        vyrhost::checkArgs(argc, argv,
                           "usage: karaoketest\n"
                           "  console of the karaoke service (zemios.karaoke): one command a word on\n"
                           "  standard input, \"name\" or \"name,number\"; help lists them\n");
    if (rc >= 0) {
        return rc;
    }
    KaraokeClient& client = KaraokeClient::getInstance();
    if (!client.init(karaokeCallback, nullptr)) {
        return vyrhost::cannotReachService("karaoketest", "the karaoke service zemios.karaoke");
    }
    printHelp();
    // Lines, so that an empty one gets an answer too; each word is a command
    // with its own prompt.
    printf("\n> ");
    fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string word;
        bool any = false;
        while (words >> word) {
            any = true;
            const size_t comma = word.find(',');
            if (comma == std::string::npos) {
                runCommand(client, word, false, "");
            } else {
                runCommand(client, word.substr(0, comma), true, word.substr(comma + 1));
            }
            // A failed call's answer would read as the service's own.
            if (!client.isLinked()) {
                printf("\n");
                fflush(stdout);
                fprintf(stderr,
                        "karaoketest: the link to zemios.karaoke is lost; the answer above is not the "
                        "service's\n");
                return 2;
            }
            printf("\n> ");
            fflush(stdout);
        }
        if (!any) {
            printf("empty line: type a command (help lists them)\n\n> ");
            fflush(stdout);
        }
    }
    printf("\n");
    return 0;
}
