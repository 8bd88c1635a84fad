/* Forced into whisper.cpp's C and C++ sources when it is cross-built with mingw-w64 (cmake/Whisper.cmake).
 * Older mingw-w64 headers (Debian 12 has version 10) declare SetThreadInformation and
 * ThreadPowerThrottling but not the state structure ggml passes with them; this supplies it,
 * laid out as in the Windows SDK, so ggml's "do not throttle this thread" call is kept.
 * Also a fix for AMX intrinsics of older GCC (below). */
#ifndef SORVANI_WHISPER_COMPAT_H
#define SORVANI_WHISPER_COMPAT_H
#include <_mingw.h>
#if defined(__MINGW64_VERSION_MAJOR) && __MINGW64_VERSION_MAJOR < 11
typedef struct _THREAD_POWER_THROTTLING_STATE {
    unsigned long Version;
    unsigned long ControlMask;
    unsigned long StateMask;
} THREAD_POWER_THROTTLING_STATE;
#define THREAD_POWER_THROTTLING_CURRENT_VERSION 1
#define THREAD_POWER_THROTTLING_EXECUTION_SPEED 0x1
#endif

/* GCC before 13 passes the stride of the AMX tile loads and stores as a long, which is 32 bits
 * on Windows, so the assembler is handed an address like (%rax,%edi,1) and rejects it (ggml's
 * Sapphire Rapids back end). The same instructions with a 64-bit stride, as GCC 13 has them. */
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#include <immintrin.h>
#undef _tile_loadd_internal
#define _tile_loadd_internal(dst, base, stride)                                                 \
    __asm__ volatile("{tileloadd\t(%0,%1,1), %%tmm" #dst "|tileloadd\t%%tmm" #dst ", [%0+%1*1]}" \
                     ::"r"((const void*)(base)), "r"((long long)(stride)))
#undef _tile_stream_loadd_internal
#define _tile_stream_loadd_internal(dst, base, stride)                                          \
    __asm__ volatile("{tileloaddt1\t(%0,%1,1), %%tmm" #dst "|tileloaddt1\t%%tmm" #dst          \
                     ", [%0+%1*1]}" ::"r"((const void*)(base)),                                 \
                     "r"((long long)(stride)))
#undef _tile_stored_internal
#define _tile_stored_internal(src, base, stride)                                                \
    __asm__ volatile("{tilestored\t%%tmm" #src ", (%0,%1,1)|tilestored\t[%0+%1*1], %%tmm" #src  \
                     "}" ::"r"((void*)(base)), "r"((long long)(stride))                         \
                     : "memory")
#endif
#endif
