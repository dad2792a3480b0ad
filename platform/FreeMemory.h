#pragma once

// After a large load has freed its temporaries (and those of its reader threads), the pages
// the allocator keeps free go back to the system, so they are not counted as resident.
void ReturnFreeMemory();
