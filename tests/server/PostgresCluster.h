#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A private, throwaway PostgreSQL cluster for one test process: initdb into a fresh temporary
// folder, a server listening only on a Unix socket in that folder, stopped and deleted again
// at the end. Run as the "postgres" system user when the tests run as root (the server
// refuses to run as root), otherwise as the current user. Tests run it without fsync; a
// durable cluster (for measurements) syncs its commits as a production server does.
class PostgresCluster {
public:
    explicit PostgresCluster(bool durable = false) {
        char pattern[] = "/tmp/wordloom-pg-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        dir_ = pattern;
        if (geteuid() == 0) {
            runAs_ = "runuser -u postgres -- ";
            std::system(("chown postgres " + dir_).c_str());
        }
        const std::string bin = binDir();
        ready_ = run(bin + "/initdb -D " + dir_ +
                     "/data --auth=trust -U postgres --no-sync -E "
                     "UTF8 >/dev/null 2>&1") &&
                 run(bin + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/log -w -s -o \"-k " +
                     dir_ + " -c listen_addresses=" + (durable ? "" : " -c fsync=off") +
                     "\" start >/dev/null 2>&1");
    }
    ~PostgresCluster() {
        if (ready_) {
            run(binDir() + "/pg_ctl -D " + dir_ + "/data -m immediate -w -s stop >/dev/null 2>&1");
        }
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool ready() const { return ready_; }
    // A connection string for the cluster's "postgres" database over its socket.
    std::string url() const { return "postgresql:///postgres?host=" + dir_ + "&user=postgres"; }

private:
    static std::string binDir() {
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql")) {
            if (std::filesystem::exists(version.path() / "bin/initdb")) {
                return (version.path() / "bin").string();
            }
        }
        return "/usr/lib/postgresql/15/bin";
    }
    bool run(const std::string& command) const {
        return std::system((runAs_ + command).c_str()) == 0;
    }

    std::string dir_;
    std::string runAs_;
    bool ready_ = false;
};
