#pragma once
// A compiler's message about a place in a source file, as a line of the Compile output shows it:
// "file:line:", "file:line:column:" (cc, clang, gfortran, nasm) or "file(line)" and
// "file(line,column)" (fpc); and the view that the message leads to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/view_slot.h"

struct CompileMessage {
  std::string file;    // as the compiler wrote it: relative names are relative to where it ran
  int32_t line = 0;    // record number, from 1
  int32_t column = 0;  // from 1; 0 when the message names no column
};

// The place a line of output names, or nothing when the line is no message about a place.
std::optional<CompileMessage> parseCompileMessage(std::string_view text);

// The message's file as a path: a relative name is taken from `folder`, the folder the compiler
// ran in.
std::string compileMessagePath(std::string_view file, std::string_view folder);

// The slot of a view that shows the file at `path` (the same file, whatever name reached it):
// `preferred` when it is one, else the first such view that is no expand view, else any.
std::optional<int> viewShowingFile(std::string_view path, std::optional<int> preferred = std::nullopt);

// Puts the view's top record and cursor on the message's record and column, kept within the
// records the view has and the record's text; a column of 0 is the first. False for a view with
// no records.
bool showMessagePlace(ViewSlot& slot, int32_t line, int32_t column);
