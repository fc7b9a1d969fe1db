#pragma once
// The optional exit module "libtavixe.so": loaded once at start-up, its entry called by the view
// for every record line it is about to draw.

#include <string>

#include "tavix/exit_module.h"

// Entry "Tavix_parse_exit" of the loaded module; null when there is no usable module.
extern TavixParseExitFunction ParseExit;

// The anchor handed to the exit with every call; opaque to it.
extern const void* ExitAnchor;

// Looks for "libtavixe.so" in `programFolder` (the folder of the running program when empty),
// then through the normal library search, which never looks in the current directory unless
// LD_LIBRARY_PATH names it. The first module found is the one used: when it lacks the entry, or
// was built for another layout version, ParseExit stays null. Nothing is reported either way.
// True when ParseExit is set.
bool loadExitModule(const std::string& programFolder = {}, const void* anchor = nullptr);

// Loads the module at `path` (a path with a '/') or by the library search (a bare name).
bool loadExitModuleFrom(const std::string& path);

// Unloads the module and clears ParseExit and ExitAnchor.
void resetExitModule();

// The folder of the running program, from /proc/self/exe; empty when it cannot be read.
std::string programFolder();
