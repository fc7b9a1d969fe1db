#pragma once
// Characters that come from outside the view's bytes (typed, pasted) are written in the view's
// encoding. One the encoding cannot hold is refused with a message: the user sees that nothing
// was written rather than finding a stand-in byte later.

#include <string>

#include "document/view_slot.h"

class ViewHost;

// A character typed at the cursor: its bytes in the view's encoding go in as any typed
// character does; when the encoding has none, the host shows the refusal and nothing changes.
void typeCodePoint(ViewSlot& slot, char32_t code, ViewHost& host);
