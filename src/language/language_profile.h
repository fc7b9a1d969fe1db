#pragma once
// Reading a language profile file over the language tables in force.

#include <string>

// Loads the profile file; false when it cannot be opened (the caller reports a parameter error).
bool loadLanguageProfile(const std::string& fileName);
