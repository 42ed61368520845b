// Process start-up under ThreadSanitizer (compiled into every test binary of a
// ThreadSanitizer build; empty otherwise).
//
// Qt starts a child process (QProcess::start) with clone(CLONE_VM | CLONE_VFORK): the child
// runs on the parent's memory, thread-local storage included, until it calls exec. The
// sanitizer's clone interceptor treats every clone as a fork and runs its fork bookkeeping
// in the child. With CLONE_VM that bookkeeping lands in the starting thread's own state:
// when other threads are running, the child switches that thread to "ignore memory
// accesses and synchronisation" (meant for a forked copy that will exec), and the
// fork-before/after counters are undone twice. From then on the thread that started the
// process releases none of its locks to the other threads (a worker that takes the same
// lock sees nothing of what the thread did before), its own reports are muted, and every
// thread created later ignores everything. Tests start simulators and peers while worker
// threads run, so this turns into false reports on correct locking and hides real ones.
//
// This definition of clone comes before the sanitizer's: a vfork-style clone goes straight
// to the C library, as it would without the sanitizer. The child only prepares its file
// descriptors and execs; its calls come from inside Qt's library, whose interceptor work the
// suppressions file already skips. Any other clone (a real fork-style copy with its own
// memory) still goes through the sanitizer's interceptor, which handles that case.

#if defined(__SANITIZE_THREAD__)

#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

namespace {

using CloneFunction = int (*)(int (*)(void*), void*, int, void*, ...);

CloneFunction LibraryClone(void* pHandle)
{
    return reinterpret_cast<CloneFunction>(dlsym(pHandle, "clone"));
}

}  // namespace

extern "C" int clone(int (*fnChild)(void*), void* pStack, int nFlags, void* pArgument, ...) noexcept
{
    va_list args;
    va_start(args, pArgument);
    auto* pParentTid = va_arg(args, pid_t*);
    void* pTls = va_arg(args, void*);
    auto* pChildTid = va_arg(args, pid_t*);
    va_end(args);

    // The C library's own clone, and the next definition after this one (the sanitizer's).
    static const CloneFunction fnCLibrary = LibraryClone(dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD));
    static const CloneFunction fnIntercepted = LibraryClone(RTLD_NEXT);

    constexpr int kSharedMemoryChild = CLONE_VM | CLONE_VFORK;
    const CloneFunction fnClone = (nFlags & kSharedMemoryChild) == kSharedMemoryChild && fnCLibrary ? fnCLibrary
                                                                                                   : fnIntercepted;
    return fnClone(fnChild, pStack, nFlags, pArgument, pParentTid, pTls, pChildTid);
}

#endif
