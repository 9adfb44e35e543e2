// What the sanitizers are told about the system libraries that drawing loads, for every program that draws.
#if defined(__has_feature)

#if __has_feature(address_sanitizer)
// Shared libraries stay loaded until the end: what the GL drivers keep at exit is then reported with names that
// the suppressions can match, instead of addresses in code that is gone.
extern "C" int dlclose(void*) {
    return 0;
}

// The message bus library that the video system loads keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

#if __has_feature(thread_sanitizer)
// The software rasteriser's worker threads hand fences back to the caller in a way that the race detector cannot
// follow through an uninstrumented library.
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n";
}
#endif

#endif
