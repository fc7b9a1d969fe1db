#pragma once
// Start-up and the main loop of the program.

#include <memory>
#include <string>
#include <vector>

class MainWindow;
class SettingsStore;

// Everything start-up does before the message loop: the stored and command-line language
// profiles, the settings, the main window at its stored place. `words` are the command-line
// words after the program name.
std::unique_ptr<MainWindow> startTavix(SettingsStore& store, const std::vector<std::string>& words);

// The whole program: start-up, the message loop, and the checks after it.
int runTavix(int argc, char** argv);
