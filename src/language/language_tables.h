#pragma once
// Putting every language table back to its built-in contents (start of a test, start-up).

// File types, comment delimiters, keywords, structure operators, C type words, the isolated
// label, and the profile's window and transfer program settings.
void resetLanguageTables();
