// scenecheck --root <resource root> [--classes <file>] [file…]
//
// Loads scene files with the engine's reader and checks the content rules (see
// docs/scene-format.md). Without file arguments it checks every "*.ccbi" under "ccbs/" in the
// search paths "respub" and "common_respub" of the resource root. Prints one line per finding;
// exits with 1 when there is any, 2 on bad arguments.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Diag.h"
#include "engine/scenefile/SceneFileChecker.h"
#include "engine/services/Files.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: scenecheck --root DIR [--classes FILE] [FILE...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    std::string classesPath = SCENECHECK_CLASSES;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--root" || arg == "--classes") && i + 1 < argc) {
            (arg == "--root" ? root : classesPath) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            files.push_back(arg);
        }
    }
    if (root.empty()) {
        return usage();
    }

    std::ifstream classesFile(classesPath);
    if (!classesFile) {
        std::fprintf(stderr, "scenecheck: cannot read %s\n", classesPath.c_str());
        return 2;
    }
    std::stringstream classesText;
    classesText << classesFile.rdbuf();
    eg::SceneFileChecker checker;
    std::string error;
    if (!checker.loadClasses(classesText.str(), error)) {
        std::fprintf(stderr, "scenecheck: %s: %s\n", classesPath.c_str(), error.c_str());
        return 2;
    }

    // Reader errors become findings; the engine log would only repeat them.
    eg::Diag::setSink([](int, const std::string&) {});
    eg::Files::instance().setResourceRoot(std::filesystem::absolute(root).string());
    eg::Files::instance().setSearchPaths({"respub", "common_respub"});
    if (files.empty()) {
        files = eg::SceneFileChecker::shippedFiles("ccbs");
    }
    for (const std::string& file : files) {
        checker.check(file);
    }
    for (const std::string& finding : checker.findings()) {
        std::printf("%s\n", finding.c_str());
    }
    std::printf("scenecheck: %zu scene files, %zu findings\n", files.size(),
                checker.findings().size());
    return checker.findings().empty() ? 0 : 1;
}
