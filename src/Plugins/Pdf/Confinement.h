#pragma once

#include "Platform/Programs.h"
#include "Services/Documents/PdfHelperProtocol.h"

#include <csignal>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace confinement {

/// What is left to tell memory that ran out from a fault: a little more than the engine asks for at a time.
constexpr size_t probeBytes = 8 << 20;

/// The engine gives up by crashing when memory runs out. Whether it did is told by the exit code.
inline void onCrash(int signal)
{
    void *probe = ::mmap(nullptr, probeBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        ::_exit(PdfHelper::outOfMemory);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

inline void onProcessorLimit(int)
{
    ::_exit(PdfHelper::outOfTime);
}

} // namespace confinement

/// Holds this process to `bytes` of memory and, if given, `processorSeconds` of work, and has it end with the exit code
/// that says which it ran out of. That deserves no core dump.
inline void confineProcess(qint64 bytes, rlim_t processorSeconds = RLIM_INFINITY)
{
    limitMemory(bytes);
    const rlimit time{processorSeconds, processorSeconds};
    ::setrlimit(RLIMIT_CPU, &time);
    ::prctl(PR_SET_DUMPABLE, 0);

    // A stack that has overflowed leaves the handler none of its own.
    static char alternateStack[64 * 1024];
    const stack_t stack{.ss_sp = alternateStack, .ss_flags = 0, .ss_size = sizeof alternateStack};
    ::sigaltstack(&stack, nullptr);
    struct sigaction crash = {};
    crash.sa_handler = confinement::onCrash;
    crash.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGTRAP, SIGABRT})
        ::sigaction(signal, &crash, nullptr);
    std::signal(SIGXCPU, confinement::onProcessorLimit);
}
