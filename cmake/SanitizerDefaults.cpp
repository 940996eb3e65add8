// Built into every program of the sanitized build (ZELVAR_SANITIZE), so that ctest, the
// monkey and a run by hand all stop at the first report, with or without the variables set.
// Options in ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still take precedence.

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1:abort_on_error=0:"
           "check_initialization_order=1:detect_stack_use_after_return=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// A program's stderr is part of what the tests check: no list of the leaks left out.
const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// Leaks of the libraries the game uses, which keep some memory on purpose until the
// process ends: libdbus's connection buffer (under X the platform plugin talks to the
// session bus), and fontconfig's configuration, of which one copy is dropped unfreed when
// the font loader and Qt set it up at the same instant (seen when the program refuses its
// arguments at once). Only leaks that pass through such a library are left out.
const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}

}  // extern "C"
