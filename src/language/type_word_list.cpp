/*
 * Keeps the changeable list of type words in a fixed array and can put the built-in words back.
 */
#include "language/type_word_list.h"

#include <cstring>

namespace {
constexpr char BuiltInTypeWords[] = "char,extern,far,int,long,pascal,pointer,short,static,void,";
static_assert(sizeof BuiltInTypeWords - 1 <= TypeWordListSize);
}

constinit char TypeWordList[TypeWordListSize] = "char,extern,far,int,long,pascal,pointer,short,static,void,";

void resetTypeWordList()
{
  // Clearing first leaves no tail of a longer list behind the built-in words.
  std::memset(TypeWordList, 0, sizeof TypeWordList);
  std::memcpy(TypeWordList, BuiltInTypeWords, sizeof BuiltInTypeWords - 1);
}
