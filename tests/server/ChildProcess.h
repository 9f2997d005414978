/*
 * Starts a program with posix_spawn, reads its output through a pipe and collects its exit status.
 * pid_ carries the state the methods go by: positive until the program's end has been collected,
 * -1 when it never started or its status was taken. wait does not read the pipe, so a program with
 * much output needs readAll first, or it blocks on the full pipe.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A program started for a test: standard output through a pipe the test reads, standard
// error into a file. Ended (SIGKILL after a SIGTERM grace time) when the object goes.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& args, const std::string& errorFile) {
        int fds[2];
        if (pipe(fds) != 0) {
            // Leaves pid_ at -1 and output_ null, so started() is false and reads give empty text.
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The write end must be closed on this side too: while it is open, reading never reaches
        // the end of the output.
        close(fds[1]);
        output_ = fdopen(fds[0], "r");
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            wait(std::chrono::seconds(10));
        }
        // Still positive only if the grace time ran out, since wait sets pid_ to -1 once it has
        // the status. The last waitpid collects the killed program.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ != nullptr) {
            fclose(output_);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // One line of standard output (without its line break); empty at the end.
    std::string readLine() {
        // A line of more than 4095 characters comes back in pieces over several calls. An empty
        // line looks the same as the end.
        char line[4096];
        if (output_ == nullptr || std::fgets(line, sizeof(line), output_) == nullptr) {
            return std::string();
        }
        std::string text(line);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }
    // Everything left on standard output.
    std::string readAll() {
        std::string text;
        char chunk[4096];
        std::size_t n;
        while (output_ != nullptr && (n = std::fread(chunk, 1, sizeof(chunk), output_)) > 0) {
            text.append(chunk, n);
        }
        return text;
    }
    // The exit status once the program ended within `limit`; -1 otherwise (still running).
    int wait(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // Cleared so that nothing later signals a number the system may have given to
                // another process.
                pid_ = -1;
                // A program ended by a signal gives 128 plus its number: SIGKILL (9) gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > end) {
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
    void signal(int number) const {
        if (pid_ > 0) {
            kill(pid_, number);
        }
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
};
