#include "mp_program.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include <glib.h>
#include <pthread.h>
#include <unistd.h>

#include "Compositor.h"
#include "EventRunner.h"
#include "ImagePlayer.h"
#include "MediaPlayer.h"
#include "QuorinService.h"
#include "SamClient.h"
#include "media_ipc_log.h"
#include "mp_event_handler.h"
#include "mp_globals.h"
#include "vyrhost/root_path.h"
#include "vyrhost/runtime_dir.h"
#include "vyrhost/sleep_seam.h"
#include "vyrutils/vyr_base64.h"
#include "vyrutils/vyr_system_cmd.h"

std::atomic<bool> bExit{false};
// The exit status: 1 once the source could not be played.
std::atomic<int> g_exitStatus{0};
std::shared_ptr<mpEventHandler> handler_;

namespace {

GAM_CLIENT_HANDLER_T appctrl_handler = {OnSyncCallback, OnAsyncCallback};
pthread_t pCMDThreadId = 0;

const char* const kModuleParams[] = {
    "/sys/module/amvdec_ports/parameters/multiplanar",
    "/sys/module/amvdec_ports/parameters/vp9_need_prefix",
};

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// "echo 1 > FILE", the file under the root prefix (quoted) when one is set.
std::string moduleParamLine(const char* file) {
    if (vyrhost::rootPrefix().empty()) {
        return std::string("echo 1 > ") + file;
    }
    return "echo 1 > " + shellQuoted(vyrhost::rootPath(file));
}

// Decodes the Base64 text `text`; empty when it decodes to nothing or is not
// Base64 at all (the decoder would skip the stray characters and hand back
// bytes that no one sent as a source).
std::string decode(const std::string& text) {
    if (text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n") !=
        std::string::npos) {
        return std::string();
    }
    size_t len = 0;
    unsigned char* bytes = base64_decode(text.c_str(), &len);
    if (bytes == nullptr) {
        return std::string();
    }
    std::string out(reinterpret_cast<char*>(bytes), len);
    free(bytes);
    return out;
}

// Whether `text` is Base64 as an encoder writes it: whole groups of four,
// "=" only as the last one or two characters (line breaks allowed).
bool isBase64(const std::string& text) {
    std::string body;
    for (char c : text) {
        if (c != '\r' && c != '\n') {
            body += c;
        }
    }
    if (body.empty() || body.size() % 4 != 0) {
        return false;
    }
    size_t pad = body.find('=');
    if (pad != std::string::npos &&
        (pad < body.size() - 2 || body.find_first_not_of('=', pad) != std::string::npos)) {
        return false;
    }
    return body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") ==
           std::string::npos;
}

// Whether `text` is UTF-8 without control characters: what a URI or a path
// that someone typed or a launcher encoded decodes to.
bool isSourceText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) {
                return false;
            }
            ++i;
            continue;
        }
        const size_t n = c >= 0xf0 && c <= 0xf4  ? 3
                         : c >= 0xe0 && c < 0xf0 ? 2
                         : c >= 0xc2 && c < 0xe0 ? 1
                                                 : 0;
        if (n == 0 || i + n >= text.size()) {
            return false;
        }
        uint32_t cp = c & (0x3f >> n);
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            return false;
        }
        i += n + 1;
    }
    return true;
}

// `text` for a message: printable ASCII as it is, every other byte as \xNN,
// cut after 200 bytes.
std::string escaped(const std::string& text) {
    static const size_t kMax = 200;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (text.size() > kMax) {
        out += "...";
    }
    return out;
}

std::string beforeLastQuestionMark(const std::string& uri, bool wholeWithout) {
    size_t q = uri.rfind('?');
    if (q == std::string::npos) {
        return wholeWithout ? uri : std::string();
    }
    return uri.substr(0, q);
}

// The leading decimal digits of `text` (0 without any), capped below overflow.
int leadingNumber(const char* text) {
    long long v = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        v = v * 10 + (*text - '0');
        if (v > INT32_MAX) {
            return INT32_MAX;
        }
    }
    return static_cast<int>(v);
}

void playPhoto(const std::string& uri) {
    ImagePlayer* ip = ImagePlayer::Instance();
    if (ip->initImage() != 0) {
        VYRMEDIA_LOG("Info", "=initJpeg fail=\r\n\n");
        return;
    }
    std::string decoded = decode(beforeLastQuestionMark(uri, false));
    VYRMEDIA_LOG("Info", "===photo uri=%s \r\n\n", decoded.c_str());
    if (ip->setDataSource(decoded.c_str()) != 0) {
        VYRMEDIA_LOG("Info", "=setDataSource fail=\r\n\n");
        return;
    }
    ip->prepare();
    if (ip->runMainloop() == 0) {
        VYRMEDIA_LOG("Info", "=runMainloop success=\r\n\n");
    } else {
        VYRMEDIA_LOG("Info", "=runMainloop fail=\r\n\n");
    }
}

// A file URI or an absolute path names a file on the TV: under the root prefix.
std::string underRoot(const std::string& source) {
    static const char kFile[] = "file://";
    if (source.compare(0, sizeof kFile - 1, kFile) == 0 && source.size() > sizeof kFile - 1 &&
        source[sizeof kFile - 1] == '/') {
        return kFile + vyrhost::rootPath(source.substr(sizeof kFile - 1));
    }
    if (!source.empty() && source[0] == '/') {
        return vyrhost::rootPath(source);
    }
    return source;
}

// The Base64 part of the argument, as the control thread takes it apart;
// false when the argument's form carries no source at all.
bool base64Part(const std::string& uri, std::string* part) {
    if (uri.find("photo") != std::string::npos) {
        *part = beforeLastQuestionMark(uri, false);
    } else if (uri.find("skipTime") != std::string::npos) {
        if (uri.rfind('=') == std::string::npos) {
            return false;
        }
        *part = beforeLastQuestionMark(uri, true);
    } else {
        *part = uri;
    }
    return true;
}

// Whether the argument is Base64 of a text source; else the message says what
// it got (escaped) and how to pass one.
bool checkArgument(const std::string& uri, std::string* error) {
    static const char kHow[] =
        "; pass the URI in Base64: vyrMPlayer \"$(printf %s file:///media/a.ogg | base64 -w0)\"";
    std::string part;
    if (uri.empty()) {
        *error = std::string("vyrMPlayer: the argument is empty") + kHow;
        return false;
    }
    if (!base64Part(uri, &part) || !isBase64(part)) {
        *error = "vyrMPlayer: not Base64 of a media URI: \"" + escaped(uri) + "\"" + kHow;
        return false;
    }
    const std::string decoded = decode(part);
    if (decoded.empty()) {
        *error = "vyrMPlayer: \"" + escaped(uri) + "\" decodes to an empty source" + kHow;
        return false;
    }
    if (!isSourceText(decoded)) {
        *error = "vyrMPlayer: \"" + escaped(uri) + "\" decodes to bytes that are no URI or path: \"" +
                 escaped(decoded) + "\"" + kHow;
        return false;
    }
    return true;
}

// The program's own source, until the player has prepared it, and since when
// it waits for that.
std::mutex g_sourceMutex;
std::string g_source;
std::chrono::steady_clock::time_point g_sourceSince;
// How long the player may take to open a source before the program gives up.
constexpr std::chrono::seconds kOpenBound{30};

// The player refused the source: said once, and the program ends.
void failSource(const std::string& source, const char* step) {
    std::fprintf(stderr, "vyrMPlayer: cannot play %s: the player's %s failed\n",
                 source.empty() ? "(an empty source)" : source.c_str(), step);
    g_exitStatus = 1;
    bExit = true;
}

// The media player's reports; an error before its source was ever prepared
// means the source cannot be played.
void onMediaReport(int msg, int ext1, int ext2) {
    if (msg == E_VYR_MEDIA_PLAYER_NOTIFY_ERROR || msg == E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED) {
        std::string source;
        {
            std::lock_guard<std::mutex> lock(g_sourceMutex);
            source.swap(g_source);
        }
        if (msg == E_VYR_MEDIA_PLAYER_NOTIFY_ERROR && !source.empty()) {
            std::fprintf(stderr, "vyrMPlayer: cannot play %s: player error %d\n", source.c_str(), ext1);
            g_exitStatus = 1;
            bExit = true;
        }
    }
    mpCallbackHandler(msg, ext1, ext2);
}

void playMedia(const std::string& uri) {
    MediaPlayer* mp = MediaPlayer::Instance();
    mp->initCheck();
    mp->runMainloop();
    std::string decoded;
    if (uri.find("skipTime") != std::string::npos) {
        size_t eq = uri.rfind('=');
        if (eq != std::string::npos) {
            decoded = decode(beforeLastQuestionMark(uri, true));
            VYRMEDIA_LOG("Info", "===media uri=%s \r\n\n", decoded.c_str());
            MediaPlayer::m_time = leadingNumber(uri.c_str() + eq + 1);
        } else {
            MediaPlayer::m_time = 0;
        }
    } else {
        decoded = decode(uri);
        VYRMEDIA_LOG("Info", "===media uri=%s \r\n\n", decoded.c_str());
    }
    // No source given: the service still answers.
    if (decoded.empty()) {
        mp->prepare();
        return;
    }
    if (mp->setDataSource(underRoot(decoded).c_str(), nullptr) != 0) {
        return failSource(decoded, "setDataSource");
    }
    {
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        g_source = decoded;
        g_sourceSince = std::chrono::steady_clock::now();
    }
    // Still pre-rolling is no failure: the prepared report follows.
    const int rc = mp->prepare();
    if (rc != 0 && rc != E_VYR_MEDIA_PLAYER_ERROR_ASYNC) {
        {
            std::lock_guard<std::mutex> lock(g_sourceMutex);
            g_source.clear();
        }
        failSource(decoded, "prepare");
    }
}

// A source still not prepared after the bound ends the program.
void checkOpenBound() {
    std::string source;
    {
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        if (g_source.empty() || std::chrono::steady_clock::now() - g_sourceSince < kOpenBound) {
            return;
        }
        source.swap(g_source);
    }
    std::fprintf(stderr, "vyrMPlayer: cannot play %s: the player did not open it within %lld s\n",
                 source.c_str(), static_cast<long long>(kOpenBound.count()));
    g_exitStatus = 1;
    bExit = true;
}

}  // namespace

void initEnvValue() {
    VYRMEDIA_LOG("Info", "===initEnvValue=====\r\n\n");
    g_setenv("XDG_RUNTIME_DIR", "/run", TRUE);
    g_setenv("WESTEROS_SINK_AMLOGIC_USE_DMABUF", "1", TRUE);
    g_setenv("WESTEROS_SINK_USE_FREERUN", "1", TRUE);
    g_setenv("WESTEROS_GL_USE_AMLOGIC_AVSYNC", "1", TRUE);
    for (const char* file : kModuleParams) {
        // Only where the decoder module is loaded (its parameters folder is
        // there): a shell error otherwise.
        const std::string path = vyrhost::rootPath(file);
        if (::access(path.substr(0, path.rfind('/')).c_str(), F_OK) == 0) {
            VyrSystemCmd(moduleParamLine(file).c_str());
        }
    }
}

void VYR_MediaPlayer_Init() {
    VYRMEDIA_LOG("Info", "register MediaPlayer MSG\n\n");
    if (MediaPlayer::Instance() != nullptr) {
        MediaPlayer::Instance()->regMediaPlayerMSGHandler(onMediaReport);
    }
    if (ImagePlayer::Instance() != nullptr) {
        ImagePlayer::Instance()->regImagePlayerMSGHandler(mpCallbackHandler);
    }
}

void* mpRunCtrlThread(void* arg) {
    VYR_MediaPlayer_Init();
    if (arg == nullptr) {
        return nullptr;
    }
    std::string uri = static_cast<const char*>(arg);
    VYRMEDIA_LOG("Info", "===Uri=%s \r\n\n", uri.c_str());
    if (uri.find("photo") != std::string::npos) {
        playPhoto(uri);
    } else {
        playMedia(uri);
    }
    return nullptr;
}

int OnSyncCallback(GAM_CLIENT_CMD_TYPE_T type, const void*, int) {
    VYRMEDIA_LOG("Info", "[OnSyncCallback] receive cmd type is %d\n", static_cast<int>(type));
    return -1;
}

int OnAsyncCallback(GAM_CLIENT_CMD_TYPE_T type, const void* data, int length) {
    VYRMEDIA_LOG("Info", "[OnAsyncCallback] receive cmd type is %d\n", static_cast<int>(type));
    if (type == GAM_CLIENT_CMD_TYPE_CMD && data != nullptr && length >= static_cast<int>(sizeof(GAM_CMD_T))) {
        const auto* rec = static_cast<const GAM_CMD_T*>(data);
        auto text = [](const char* s) { return s != nullptr ? s : "(null)"; };
        VYRMEDIA_LOG("Info", "[OnAsyncCallback] receive command src:%s, cmd:%s, ack:%s, para:%s\n",
                     text(rec->sender), text(rec->command), text(rec->target), text(rec->param));
        const std::string command = rec->command != nullptr ? rec->command : "";
        if (command == "mediaDeInit") {
            MediaPlayer::Instance()->stop();
            MediaPlayer::Instance()->reset();
            MediaPlayer::Instance()->release();
            bExit = true;
        } else if (command == "photoDeInit") {
            ImagePlayer::Instance()->setFrameBufState(true);
            setAnimationStopped(true);
            // No handler before the service is up, so no task can be pending yet.
            auto tasks = media::ipc::QuorinService::getInstance()->getTaskHandler();
            if (tasks) {
                tasks->RemoveTask("startPlaying");
                tasks->RemoveTask("stopPlaying");
            }
            ImagePlayer::Instance()->stop();
            ImagePlayer::Instance()->reset();
            ImagePlayer::Instance()->release();
            bExit = true;
        } else if (command == "stop") {
            bExit = true;
        }
    }
    VYRMEDIA_LOG("Info", "[OnAsyncCallback] receive cmd type(%d).\n\n", static_cast<int>(type));
    return -1;
}

void vyr_GAM_sendCmd(const char* command) {
    GAM_CMD_T record = {"vyrMPlayer", "am", nullptr, command, "vyrMPlayer"};
    VYRMEDIA_LOG("Info", "[GAM Cmd] :%s,%s,(null):%s=%s\n", record.sender, record.target, command,
                 record.param);
    GAM_SendCmd(&record);
}

int vyrMPlayerMain(int argc, char** argv) {
    std::string argError;
    if (argc > 1 && !checkArgument(argv[1], &argError)) {
        std::fprintf(stderr, "%s\n", argError.c_str());
        return 2;
    }
    // Fix the IPC runtime folder before initEnvValue moves XDG_RUNTIME_DIR.
    std::string runtime, error;
    if (!vyrhost::runtimeDir(&runtime, &error)) {
        VYRMEDIA_LOG("Warning", "%s\n", error.c_str());
    }
    initEnvValue();
    SAM_ClientInit("mediaPlayer", nullptr);
    SAM_CreateDisplay("imageplayer");
    winInit();
    GAM_ClientInit(&appctrl_handler, "vyrMPlayer");
    char* uri = argc > 1 ? argv[1] : nullptr;
    VYRMEDIA_LOG("Info", "===mediaUri=%s \r\n\n", uri != nullptr ? uri : "(null)");

    std::shared_ptr<OHOS::AppExecFwk::EventRunner> runner;
    int rc = pthread_create(&pCMDThreadId, nullptr, mpRunCtrlThread, uri);
    if (rc != 0) {
        pCMDThreadId = 0;
        VYRMEDIA_LOG("Error", "can't create thread: %s\n\n", std::strerror(rc));
    } else {
        VYRMEDIA_LOG("Info", "pthread_create end \n\n");
        runner = OHOS::AppExecFwk::EventRunner::Create(true);
        mpSetEventHandler(std::make_shared<mpEventHandler>(runner));
        runner->Run();
        media::ipc::QuorinService::getInstance()->init();
        vyr_GAM_sendCmd("started");
        while (!bExit) {
            vyrhost::sleepMs(2000);
            checkOpenBound();
        }
    }

    VYRMEDIA_LOG("Info", "pthread_join start \n\n");
    if (pCMDThreadId != 0) {
        pthread_join(pCMDThreadId, nullptr);
        pCMDThreadId = 0;
    }
    VYRMEDIA_LOG("Info", " pthread_join end  \n\n");
    winDeleteDisplayWindow();
    winDeInit();
    SAM_DestroyDisplay("imageplayer");
    vyr_GAM_sendCmd("stopped");
    GAM_ClientUninit();
    if (runner) {
        runner->Stop();
    }
    VYRMEDIA_LOG("Info", " main out \n\n");
    return g_exitStatus;
}
