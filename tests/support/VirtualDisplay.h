#pragma once

// A private X server (Xvfb) for tests and benchmarks that need a real OpenGL context: Mesa's
// software rasteriser draws into it, so the pixels are the same on every machine and no
// screen is needed. Header-only so the benchmarks can use it too.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace wordloom::testing {

class VirtualDisplay {
public:
    // The display shared by the whole process, started on first use; its `error()` says why
    // when it could not start.
    static VirtualDisplay& shared() {
        static VirtualDisplay display;
        return display;
    }

    bool running() const { return pid_ > 0; }
    const std::string& error() const { return error_; }

    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    static constexpr const char* kServer = "/usr/bin/Xvfb";
    static constexpr int kStartTimeoutMs = 15000;

    VirtualDisplay() { start(); }

    // Xvfb picks a free display number itself and writes it to the pipe (-displayfd), so
    // parallel test processes never collide.
    void start() {
        if (access(kServer, X_OK) != 0) {
            error_ = std::string(kServer) + " is missing: install the xvfb package (scripts/setup)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error_ = "cannot make a pipe for Xvfb";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {kServer,        "-displayfd", fd.c_str(), "-screen",  "0",
                              "1280x2400x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, kServer, &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            error_ = "cannot start Xvfb";
            return;
        }
        pid_ = pid;
        const std::string number = readDisplayNumber(fds[0]);
        close(fds[0]);
        if (number.empty()) {
            error_ = "Xvfb did not report a display";
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }

    static std::string readDisplayNumber(int fd) {
        std::string number;
        pollfd waitFor{fd, POLLIN, 0};
        while (poll(&waitFor, 1, kStartTimeoutMs) > 0) {
            char c = 0;
            if (read(fd, &c, 1) != 1 || c == '\n') {
                break;
            }
            number.push_back(c);
        }
        return number;
    }

    pid_t pid_ = -1;
    std::string error_;
};

}  // namespace wordloom::testing
