/*
 * Starts child programs with fork and execv, collects what they print, and gives tests a scratch
 * folder and an X server that end with their C++ objects. RunProgram sends the child's output to a
 * temporary file and polls for its exit, while VirtualDisplay learns the display number through a
 * pipe and keeps the server's pid for its destructor. Both build their argument arrays with CArgs.
 */
#include "tests/app/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tumblix::test {
namespace {

// The pointers lead into the strings of `args`, so that vector must stay alive and unchanged until
// execv, which also needs the closing null pointer.
std::vector<char*> CArgs(std::vector<std::string>& args) {
    std::vector<char*> out;
    for (auto& a : args) out.push_back(a.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env, double watchdogSeconds) {
    ProgramResult result;
    char name[] = "/tmp/tumblix-run-XXXXXX";
    // Unlike a pipe, a file cannot fill up and block the child while the parent only polls for its
    // exit.
    int outFd = mkstemp(name);
    if (outFd < 0) return result;
    std::vector<std::string> args = argv;
    pid_t pid = fork();
    if (pid == 0) {
        // Both streams share one file offset, so neither overwrites the other's text.
        dup2(outFd, 1);
        dup2(outFd, 2);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        auto c = CArgs(args);
        execv(c[0], c.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
        // from the test process, and the caller sees status 127.
        _exit(127);
    }
    close(outFd);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(watchdogSeconds * 1000));
    while (true) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            // Keeps the check below from decoding the killed child, so result.status stays -1.
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    std::ifstream in(name);
    std::stringstream ss;
    ss << in.rdbuf();
    result.output = ss.str();
    std::filesystem::remove(name);
    return result;
}

std::string VirtualDisplay::XvfbPath() {
    for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
        if (access(p, X_OK) == 0) return p;
    }
    return {};
}

VirtualDisplay::VirtualDisplay(int width, int height) {
    std::string xvfb = XvfbPath();
    if (xvfb.empty()) {
        why_ = "Xvfb is not installed (apt-get install xvfb)";
        return;
    }
    // Xvfb picks a free display itself and writes its number to the pipe (-displayfd).
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "cannot make a pipe for Xvfb";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<std::string> args = {
            xvfb,        "-displayfd", std::to_string(fds[1]),
            "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
            "-nolisten", "tcp"};
        auto c = CArgs(args);
        execv(c[0], c.data());
        _exit(127);
    }
    // With the parent's copy of the write end open, read would never see end-of-file if Xvfb died
    // early.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Up to 30 s for the server to come up on a loaded machine.
    while (poll(&p, 1, 30000) > 0) {
        char ch;
        ssize_t n = read(fds[0], &ch, 1);
        if (n <= 0 || ch == '\n') break;
        number += ch;
    }
    close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start";
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    display_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

TempDir::TempDir() {
    char name[] = "/tmp/tumblix-test-XXXXXX";
    if (mkdtemp(name)) path_ = name;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace tumblix::test
