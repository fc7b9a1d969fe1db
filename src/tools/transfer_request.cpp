#include "tools/transfer_request.h"

#include <cstring>

#include "language/language_profile.h"
#include "tools/command_words.h"

std::optional<TransferRequest> transferRequest(std::string_view typed)
{
  if (typed.empty())
    return std::nullopt;
  // The name field holds at most seven characters and its terminator.
  const std::string program(TransferProgramName, strnlen(TransferProgramName, TransferProgramNameSize));
  return TransferRequest{program, splitCommandWords(typed)};
}
