// Defaults for the sanitizer build of the tests: stop at the first report
// and show where it came from.

extern "C" const char* __asan_default_options() { return "halt_on_error=1:detect_leaks=1"; }

extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// The system's font configuration library keeps a cache it never frees; the
// widget tests read it through Qt. A window shown on a real X server has Qt
// talk to the session bus, whose library keeps a buffer it never frees.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
