#include "Platform/Memory.h"

#include <malloc.h>

void returnFreeMemory()
{
    malloc_trim(0);
}
