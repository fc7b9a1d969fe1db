#pragma once
// The host transfer program and its arguments for a text typed into the Allocate dialog.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TransferRequest {
  std::string program;                 // looked up on PATH as it is, with no suffix
  std::vector<std::string> arguments;  // the typed text in words, double quotes grouping
};

// The transfer program in force (the language profile's, or "HOSTXFR") with the words of
// `typed`; nothing when nothing was typed, for then there is nothing to transfer.
std::optional<TransferRequest> transferRequest(std::string_view typed);
