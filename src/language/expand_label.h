#pragma once
// The double click on a label: its definition opens in an expand view of the same document, or
// in an include window when an included file defines it.

#include "settings/window_handle.h"

class DocumentHost;

// Searches the definition of IsolatedLabel for the view whose client window is `client` and
// opens the view that shows it; tells the user when the table of views is full (before any
// search) or when the label is not defined.
void expandLabel(WindowHandle client, DocumentHost& host);
