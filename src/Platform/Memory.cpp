/*
 * Trims the heap on request and faults in a range of pages ahead of its use.
 */
#include "Platform/Memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

void returnFreeMemory()
{
    malloc_trim(0);
}

void bringInPages(void *start, qsizetype bytes)
{
#ifdef MADV_POPULATE_WRITE
    // Half a mebibyte is about a tenth of a millisecond of the system's work.
    constexpr qsizetype piece = qsizetype(1) << 19;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // madvise needs a start on a page boundary: with pages of 4096 bytes, address 10000 becomes
    // 8192.
    const auto first = reinterpret_cast<std::uintptr_t>(start) / page * page;
    const auto end =
        reinterpret_cast<std::uintptr_t>(start) + static_cast<std::uintptr_t>(std::max<qsizetype>(bytes, 0));
    for (std::uintptr_t from = first; from < end; from += piece) {
        // The last piece is cut to what remains. On failure the pages simply come in at their
        // first write.
        if (madvise(reinterpret_cast<void *>(from), std::min<std::uintptr_t>(piece, end - from), MADV_POPULATE_WRITE)
            != 0)
            return;
    }
#else
    Q_UNUSED(start);
    Q_UNUSED(bytes);
#endif
}
