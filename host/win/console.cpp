// A GUI-subsystem program starts without console streams: the C runtime's stdout and stderr
// have no handle behind them unless the starter redirected them. Attaching to the parent's
// console does not change that by itself, so after attaching, streams that have no handle
// are opened on the console; a stream that already leads to a file or pipe is left alone,
// so `sorvani.exe 2> errors.txt` still writes the file.
#include "console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace sorvani::host {

namespace {

bool hasHandle(FILE* stream)
{
    const int descriptor = _fileno(stream);
    if (descriptor < 0)
        return false;
    const intptr_t handle = _get_osfhandle(descriptor);
    return handle != -1 && handle != -2;
}

bool reopenOnConsole(FILE* stream)
{
    FILE* reopened = nullptr;
    return freopen_s(&reopened, "CONOUT$", "w", stream) == 0 && reopened;
}

void followReopenedStreams()
{
    // std::cout and std::cerr write through the C streams again.
    std::ios::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
}

} // namespace

bool attachDebugConsole()
{
    if (!AllocConsole())
        return false;
    if (!reopenOnConsole(stdout))
        _dup2(_fileno(stdout), 1);
    if (!reopenOnConsole(stderr))
        _dup2(_fileno(stdout), 2);
    followReopenedStreams();
    return true;
}

bool startConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        bool reopened = false;
        for (FILE* stream : {stdout, stderr}) {
            if (!hasHandle(stream))
                reopened = reopenOnConsole(stream) || reopened;
        }
        if (reopened)
            followReopenedStreams();
        return true;
    }
    if (IsDebuggerPresent())
        return attachDebugConsole();
    return false;
}

} // namespace sorvani::host
