#pragma once
// The memory under a window's pixels. A new page costs a fault of its own, and on a virtual
// machine a fault costs tens of microseconds: more than the drawing of the first frame at
// large scales.
#include <cstddef>

namespace backend {

// Anonymous memory whose 2 MB stretches lie on 2 MB boundaries, so that they can be the
// processor's large pages; nothing when it cannot be had. munmap gives it back.
void* MapSurfacePages(std::size_t bytes);
// Puts the pages of the range in place at once, where the kernel allows as one large page for
// each whole aligned 2 MB stretch in it. Only what is drawn should be: a large page partly
// drawn would hold memory for rows that never are.
void PopulateSurfacePages(void* start, std::size_t bytes);

}  // namespace backend
