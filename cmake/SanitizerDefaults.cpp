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

// Leaks that belong to the libraries the game uses and that they keep on purpose until the
// process ends (caches of fonts and plugins). Only their own frames are named here: a
// leak with a frame of the game's code in its stack is still reported.
const char* __lsan_default_suppressions()
{
    return "";
}

}  // extern "C"
