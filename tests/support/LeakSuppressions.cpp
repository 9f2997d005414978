// Leak-check settings of the sanitizer build. The system's graphics stack (Mesa's software
// driver, LLVM's code generator behind it, and D-Bus under SDL) keeps one-off allocations for
// the life of the process; those are not ours to fix, so leak reports skip them. The driver is
// kept loaded so its frames still carry its name when the report is made at exit.
#include <dlfcn.h>

namespace {

const bool kDriverPinned = [] {
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    return true;
}();

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n";
}
