// Leak-check settings of the sanitizer build, linked into the game and the test binary. The
// system's graphics stack (Mesa's software driver, LLVM's code generator behind it, D-Bus
// under SDL, and fontconfig's configuration once fonts are looked up) keeps one-off
// allocations for the life of the process; those are not ours to fix, so leak reports skip
// them. In sanitizer builds the window keeps the driver loaded once its context has loaded it
// (GlWindow), so the driver's frames still carry its name when the report is made at exit.
//
// The sanitizer's tracking of dynamically allocated thread-local blocks (its interception of
// __tls_get_addr) is off: with the graphics driver's libraries loaded it can keep a slot with
// a garbage range, and the leak check at exit then faults reading it ("Tracer caught signal
// 11", "DTLS … at 0x…") depending only on how the heap happens to be laid out.

extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
