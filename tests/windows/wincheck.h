#pragma once
// A minimal check macro for the Wine tests: counts results and prints the closing line
// "N passed, N failed" that CTest's runners read.
#include <cstdio>

namespace wincheck {
inline int passed = 0;
inline int failed = 0;
inline void record(bool ok, const char* what, const char* file, int line)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL %s:%d: %s\n", file, line, what);
    }
}
inline int finish()
{
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
} // namespace wincheck

#define CHECK(condition) wincheck::record(static_cast<bool>(condition), #condition, __FILE__, __LINE__)
