#pragma once

#include <QtGlobal>

// What the heap keeps of the memory that the program has freed.

/// Gives back to the system the whole pages that lie free within the heaps of every thread. The allocator hands back
/// only what lies free at the top of a heap, and only beyond a threshold that rises to twice the largest block freed
/// so far, so without this a session that once held a large reply or picture, or that has freed much below what it
/// still uses, keeps megabytes that it no longer uses for as long as it runs. It walks every free block, under a
/// millisecond for a heap of tens of mebibytes: call it after the end of something that held much, not at each step.
void returnFreeMemory();

/// Has the system give the pages of `bytes` from `start` their memory now, as writing to them would, without writing
/// to them: their first writes then cost no page faults. It is safe while another thread writes to them. It brings
/// them in a piece at a time, so that a thread mapping memory meanwhile waits for a piece at most. Does nothing where
/// the system cannot.
void bringInPages(void *start, qsizetype bytes);
