#pragma once

// What the heap keeps of the memory that the program has freed.

/// Has the allocator hand back what is freed at the top of a heap once a quarter of a mebibyte lies free there, and
/// place only blocks of half a mebibyte or more in mappings of their own. By default it raises both limits to twice the
/// largest such block freed so far, so that a session that once held a large reply or picture keeps megabytes that it
/// no longer uses for as long as it runs. Call it before any thread starts.
void boundFreeMemory();

/// Gives back to the system the whole pages that lie free within the heaps of every thread, where freeing leaves them
/// when something is still in use above them. It walks every free block, about a millisecond for a heap of tens of
/// mebibytes: call it after the end of something that held much, not at each step.
void returnFreeMemory();
