#pragma once
// An opaque window handle of the windowing layer; null means none. Program-wide state (the
// view slots, the active view) names windows with it without knowing the window system.

using WindowHandle = void*;
