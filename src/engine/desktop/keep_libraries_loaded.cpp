// Under the leak checker, shared libraries stay loaded until the end: what the GL drivers keep at exit is then
// reported with names that the suppressions can match, instead of addresses in code that is gone. The message
// bus library that the video system loads keeps a buffer for the life of the process, which is not ours to free.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" int dlclose(void*) {
    return 0;
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
#endif
