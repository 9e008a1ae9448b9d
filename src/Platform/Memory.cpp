#include "Platform/Memory.h"

#include <malloc.h>

namespace {

constexpr int trimThreshold = 256 * 1024;
constexpr int mappingThreshold = 512 * 1024;

} // namespace

void boundFreeMemory()
{
    // Setting either limit keeps the allocator from moving both.
    mallopt(M_TRIM_THRESHOLD, trimThreshold);
    mallopt(M_MMAP_THRESHOLD, mappingThreshold);
}

void returnFreeMemory()
{
    malloc_trim(0);
}
