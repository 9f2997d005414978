/*
 * Checks an address, starts the opener program with it as a child process, and collects the
 * child's exit status either on a detached thread or while the caller waits. Both public ways of
 * opening go through spawn, so neither can skip the address check.
 */
#include "host/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "base/Logger.h"

extern char** environ;

namespace {

const Logger& logger() {
    static const Logger instance("UrlOpener");
    return instance;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Retries when a signal interrupts the wait. A child that was killed rather than exiting by itself
// gives -1, the same as a failed wait.
int waitFor(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

UrlOpener::UrlOpener(std::string program) : program_(std::move(program)) {}

bool UrlOpener::IsOpenable(const std::string& url) {
    const bool scheme = (startsWith(url, "https://") && url.size() > 8) ||
                        (startsWith(url, "mailto:") && url.size() > 7);
    if (!scheme) {
        return false;
    }
    for (char c : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::open(const std::string& url) const {
    const int pid = spawn(url);
    if (pid < 0) {
        return false;
    }
    // Without a wait the finished child would stay as a zombie until this process ends.
    std::thread([pid] { waitFor(pid); }).detach();
    return true;
}

int UrlOpener::openAndWait(const std::string& url) const {
    const int pid = spawn(url);
    return pid < 0 ? -1 : waitFor(pid);
}

int UrlOpener::spawn(const std::string& url) const {
    if (!IsOpenable(url)) {
        logger().error("refused to open an address (%zu bytes)", url.size());
        return -1;
    }
    // argv needs writable strings, hence the copies.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    // posix_spawnp searches PATH and returns the error number itself.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        logger().error("cannot start %s (error %d)", program.c_str(), error);
        return -1;
    }
    return pid;
}
