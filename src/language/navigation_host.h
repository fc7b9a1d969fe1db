#pragma once
// The window system that navigation opens its views and message boxes through. The main window
// registers itself; tests register their own. With nothing registered the double-click entry
// points open nothing and a message is dropped.

class DocumentHost;

DocumentHost* navigationHost();
void setNavigationHost(DocumentHost* host);
