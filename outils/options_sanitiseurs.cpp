// Linked into every program of a sanitizer build (TALMIR_SANITIZE): the
// options the sanitizers read at start, so that the tests, their listing at
// build time and the program run alike without any variable set. A variable
// (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) still adds to them.
#ifndef TALMIR_SUPPRESSIONS_FUITES
#error "TALMIR_SUPPRESSIONS_FUITES names the file of the leaks that are not the program's"
#endif

extern "C" {

// Leaks are looked for at exit; any fault ends the program in error.
const char *__asan_default_options()
{
    return "detect_leaks=1";
}

// The leaks of the system's libraries, not the program's (see the file).
const char *__lsan_default_options()
{
    return "suppressions=" TALMIR_SUPPRESSIONS_FUITES ":print_suppressions=0";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
}
