#pragma once

// Marks a hand-over between threads that goes through Qt's own queues (a posted event):
// Qt's library is not built with ThreadSanitizer, so the order its locks give is
// invisible to it. The sending thread calls HandOverRelease(object) once the object is
// complete, the receiving thread HandOverAcquire(object) before it reads it. Both do
// nothing outside a ThreadSanitizer build.

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* pAddress);
extern "C" void __tsan_release(void* pAddress);
#endif

namespace platform {

inline void HandOverRelease([[maybe_unused]] void* pObject)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(pObject);
#endif
}

inline void HandOverAcquire([[maybe_unused]] void* pObject)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(pObject);
#endif
}

}  // namespace platform
