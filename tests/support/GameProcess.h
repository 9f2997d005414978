#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace testsupport {

// One run of the real game binary: `environment` (shell assignments or `env -u NAME`
// words) and `arguments` go on its command line; standard output and error are kept apart.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline GameRun runGame(const TempDir& dir, const std::string& environment,
                       const std::string& arguments, const std::string& binary = "") {
    const std::string game = binary.empty() ? std::string(WORDLOOM_BIN_DIR) + "/wordloom" : binary;
    const std::string command = "env " + environment + " " + game + " " + arguments + " > " +
                                dir.file("out.txt") + " 2> " + dir.file("err.txt");
    const int status = std::system(command.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(dir.file("out.txt"));
    run.err = readFile(dir.file("err.txt"));
    return run;
}

}  // namespace testsupport
