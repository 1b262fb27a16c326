// Throughput test: each of the -F files gets -s bytes written in -r records
// (the initial writers), then is read back and partly rewritten at the -+p
// read percentage (the mixed workload). The report goes to standard output.
//
// VYR_IOZONE_STEP=<dir> holds the run before each stage until a byte arrives
// on the FIFO <dir>/go and answers on <dir>/done once the stage's lines are
// out, so that tests can see each stage on its own.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "vyrhost/unique_fd.h"
#include "vyrhost/usage.h"

namespace {
struct Options {
    int threads = 1;
    long long size = 512 * 1024;
    long long record = 4 * 1024;
    int readPercent = 50;
    std::vector<std::string> files;
};

long long parseSize(const char* text) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (end == text || v <= 0) {
        return -1;
    }
    switch (*end) {
        case 'k':
        case 'K':
            return v * 1024;
        case 'm':
        case 'M':
            return v * 1024 * 1024;
        case 'g':
        case 'G':
            return v * 1024 * 1024 * 1024;
        case '\0':
            return v * 1024;  // plain numbers are kB
        default:
            return -1;
    }
}

bool parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "-t") {
            const char* v = next();
            o->threads = v ? std::atoi(v) : 0;
        } else if (a == "-s") {
            const char* v = next();
            o->size = v ? parseSize(v) : -1;
        } else if (a == "-r") {
            const char* v = next();
            o->record = v ? parseSize(v) : -1;
        } else if (a == "-i") {
            if (!next()) return false;  // the tests run are always write and mixed
        } else if (a == "-+p") {
            const char* v = next();
            o->readPercent = v ? std::atoi(v) : -1;
        } else if (a == "-+n") {
        } else if (a == "-F") {
            while (i + 1 < argc && argv[i + 1][0] != '-') {
                o->files.push_back(argv[++i]);
            }
        } else {
            std::fprintf(stderr, "iozone: unknown option %s\n", a.c_str());
            return false;
        }
    }
    return o->threads > 0 && o->size > 0 && o->record > 0 && o->readPercent >= 0 && o->readPercent <= 100 &&
           static_cast<int>(o->files.size()) == o->threads;
}

void step(const char* dir, bool answer) {
    if (dir == nullptr) {
        return;
    }
    std::string base = dir;
    if (answer) {
        vyrhost::UniqueFd done(open((base + "/done").c_str(), O_WRONLY | O_CLOEXEC));
        char c = 1;
        if (done && write(done.get(), &c, 1) != 1) {
            std::perror("iozone: done");
        }
        return;
    }
    vyrhost::UniqueFd go(open((base + "/go").c_str(), O_RDONLY | O_CLOEXEC));
    char c;
    if (go && read(go.get(), &c, 1) != 1) {
        std::perror("iozone: go");
    }
}

double seconds(std::chrono::steady_clock::time_point since) {
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    return s > 1e-6 ? s : 1e-6;
}

// Writes every file whole; kB/s per process, or -1 on an I/O error.
double writers(const Options& o) {
    std::vector<char> rec(static_cast<size_t>(o.record), 'w');
    auto start = std::chrono::steady_clock::now();
    for (const std::string& f : o.files) {
        vyrhost::UniqueFd fd(open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!fd) {
            std::fprintf(stderr, "iozone: %s: %s\n", f.c_str(), std::strerror(errno));
            return -1;
        }
        for (long long done = 0; done < o.size;) {
            size_t n = static_cast<size_t>(std::min<long long>(o.record, o.size - done));
            if (write(fd.get(), rec.data(), n) != static_cast<ssize_t>(n)) {
                std::fprintf(stderr, "iozone: write %s: %s\n", f.c_str(), std::strerror(errno));
                return -1;
            }
            done += static_cast<long long>(n);
        }
        if (fsync(fd.get()) != 0) {
            return -1;
        }
    }
    return static_cast<double>(o.size) / 1024.0 * o.threads / seconds(start) / o.threads;
}

// Reads readPercent of the records and rewrites the others.
double mixed(const Options& o) {
    std::vector<char> rec(static_cast<size_t>(o.record), 'm');
    auto start = std::chrono::steady_clock::now();
    long long records = (o.size + o.record - 1) / o.record;
    for (const std::string& f : o.files) {
        vyrhost::UniqueFd fd(open(f.c_str(), O_RDWR | O_CLOEXEC));
        if (!fd) {
            return -1;
        }
        for (long long r = 0; r < records; ++r) {
            off_t at = static_cast<off_t>(r * o.record);
            bool reading = (r * 100 / records) < o.readPercent;
            ssize_t n = reading ? pread(fd.get(), rec.data(), rec.size(), at)
                                : pwrite(fd.get(), rec.data(), rec.size(), at);
            if (n < 0) {
                return -1;
            }
        }
    }
    return static_cast<double>(o.size) / 1024.0 / seconds(start);
}

void block(const Options& o, const char* what, double perProcess) {
    std::printf("\tChildren see throughput for %2d %s \t= %12.2f kB/sec\n", o.threads, what,
                perProcess * o.threads);
    std::printf("\tAvg throughput per process \t\t\t= %12.2f kB/sec\n\n", perProcess);
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    static const char kUsage[] =
        "usage: iozone -t N -s SIZE -r RECORD -i 0 -i 8 -+p PERCENT -+n -F FILE...\n";
    if (argc == 2 && vyrhost::isHelpArg(argv[1])) {
        return vyrhost::printUsage(kUsage, true);
    }
    Options o;
    if (!parse(argc, argv, &o)) {
        return vyrhost::printUsage(kUsage, false);
    }
    const char* stepDir = std::getenv("VYR_IOZONE_STEP");
    step(stepDir, false);
    time_t now = time(nullptr);
    char when[64];
    std::strftime(when, sizeof(when), "%a %b %e %H:%M:%S %Y", std::localtime(&now));
    std::printf("\tStand-in disk benchmark\n\tRun began: %s\n\n", when);
    std::printf(
        "\tThroughput test with %d processes\n\tEach process writes a %lld kByte file in %lld kByte "
        "records\n\n",
        o.threads, o.size / 1024, o.record / 1024);
    std::fflush(stdout);
    step(stepDir, true);

    step(stepDir, false);
    double w = writers(o);
    if (w < 0) {
        return 1;
    }
    block(o, "initial writers", w);
    step(stepDir, true);

    step(stepDir, false);
    double m = mixed(o);
    if (m < 0) {
        return 1;
    }
    block(o, "mixed workload", m);
    step(stepDir, true);

    step(stepDir, false);
    std::printf("\n\niozone test complete.\n");
    std::fflush(stdout);
    step(stepDir, true);

    step(stepDir, false);
    return 0;
}
