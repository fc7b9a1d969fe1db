#include "tools/allocate_choice.h"

#include "language/file_type_list.h"
#include "tools/allocate_history.h"

std::optional<AllocateChoice> enterChoice(std::string_view typed, const std::optional<std::string>& selectedFile)
{
  if (!typed.empty()) {
    AllocateHistory.store(typed);
    return AllocateChoice{std::string(typed), languageOfOpenedFile(typed)};
  }
  if (!selectedFile)
    return std::nullopt;
  return listedChoice(*selectedFile);
}

AllocateChoice listedChoice(std::string_view listedName)
{
  // Names here are mostly lower case: the type is upper-cased for the lookup whichever way the
  // file was chosen, so "prog.c" is C from the list as well as typed.
  return AllocateChoice{std::string(listedName), languageOfOpenedFile(listedName)};
}
