#pragma once
// What one Execute of the Compile dialog runs: the stored command with its "%" replaced by the
// file name, as a program and its argument words.

#include <string>
#include <string_view>
#include <vector>

struct CompileInvocation {
  std::string program;                 // looked up on PATH; empty when the command has no word
  std::vector<std::string> arguments;  // not counting the program

  // The command line as it would read with every "%" replaced, for showing and for tests.
  std::string text;
};

// Splits `command` into words as a typed command line is split (blanks separate, double quotes
// group), then replaces every "%" of every word by `fileName`. The name is put in after the
// split, so it stays inside its one word whatever it holds (blanks, quotes, ';', "$(...)").
// The first word is the program; a "%" there names the file itself as the program.
CompileInvocation expandCompileCommand(std::string_view command, std::string_view fileName);
