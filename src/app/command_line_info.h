#pragma once
// "--help" and "--version": answered on standard output before any window exists, so that they
// work with no display, as a terminal user expects of every program.

#include <optional>
#include <string>
#include <vector>

constexpr const char* TavixVersionText = "Tavix 2.2";

// The text to print and exit with 0, when the words after the program name are exactly one of
// "--help", "-h" or "--version"; nothing otherwise (the words are then the program's own command
// line, where a file may be named anything: "./--help" opens a file of that name).
std::optional<std::string> commandLineInformation(const std::vector<std::string>& words);
