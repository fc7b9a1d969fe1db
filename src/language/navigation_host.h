#pragma once
// The window system that navigation opens its views and message boxes through. The main window
// registers itself; with nothing registered the double-click entry points open nothing.

class DocumentHost;

DocumentHost* navigationHost();
void setNavigationHost(DocumentHost* host);
