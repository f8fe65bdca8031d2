// Defaults for the sanitizer build of the tests: stop at the first report
// and show where it came from.

extern "C" const char* __asan_default_options() { return "halt_on_error=1:detect_leaks=1"; }

extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
