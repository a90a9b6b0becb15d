// Linked into the window program of the sanitizer build only (RUXA_SANITIZE).
// The libraries under SDL (Mesa's GL driver, the X libraries, D-Bus) keep
// allocations for the life of the process, and Mesa's driver is unloaded
// before the leak check runs, so their blocks cannot even be named by library
// for a suppression. The leak check is left to the test program and the fuzz
// harnesses, which run the same game code in-process without SDL; every other
// check (addresses, undefined behaviour) stays on here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
