#pragma once
// Which file the Allocate dialog opens, and under which language, for its Enter button and for
// a double click in its file list.

#include <optional>
#include <string>
#include <string_view>

struct AllocateChoice {
  std::string fileName;  // as typed or listed; the file is opened under this name
  int language = 0;
};

// Enter: the typed name when there is one, which then goes into AllocateHistory; otherwise the
// file selected in the list, and the history stays as it was. Nothing when neither is there:
// the dialog then stays open.
std::optional<AllocateChoice> enterChoice(std::string_view typed, const std::optional<std::string>& selectedFile);

// A file picked from the list by a double click or Enter: neither the typed name nor the
// history are touched.
AllocateChoice listedChoice(std::string_view listedName);
