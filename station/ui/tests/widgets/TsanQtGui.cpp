// ThreadSanitizer suppressions of the window tests, added to the project's own list
// (cmake/sanitizers/tsan.supp). Qt 6 from Debian is not built with ThreadSanitizer:
// when a picture is large enough, Qt Gui converts and scales it on the threads of its
// own pool, handing the buffers over through atomics and locks inside libQt6Gui that
// ThreadSanitizer cannot see. Allocations and frees made from inside that library are
// therefore not checked; the suite's own code still is.

extern "C" const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Gui.so.6\n";
}
