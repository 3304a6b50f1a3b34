// Preloaded into a game run by the kill test (LD_PRELOAD): counts the run's fsync and fdatasync
// calls and kills the process with SIGKILL as soon as call number $TUMBLIX_KILL_AFTER_SYNC has
// returned, so that a kill lands exactly between two commits of the store. At a normal exit it
// prints "kill-at-sync: N syncs" on stderr, which tells the test how many commit points a run
// has. Not a test source of its own (the area's *.cpp glob leaves it out).
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> syncs{0};

long KillAfter() {
    static const long after = [] {
        const char* set = std::getenv("TUMBLIX_KILL_AFTER_SYNC");
        return set ? std::atol(set) : 0L;
    }();
    return after;
}

int Counted(int result) {
    if (++syncs == KillAfter()) raise(SIGKILL);
    return result;
}

template <class Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

struct Report {
    ~Report() { std::fprintf(stderr, "kill-at-sync: %ld syncs\n", syncs.load()); }
} report;

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    return Counted(real(fd));
}

extern "C" int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    return Counted(real(fd));
}
