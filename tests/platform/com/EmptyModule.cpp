// A module that is no in-process server: it exports none of the entry points.

extern "C" int callwrightEmptyModule() {
    return 0;
}
