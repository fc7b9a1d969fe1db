#pragma once
// Repaints a view from outside it, as the dialogs that move a view do.

#include "settings/window_handle.h"

// Marks the whole text area of the view whose client is `client` for repainting; nothing for
// a null handle.
void repaintView(WindowHandle client);
