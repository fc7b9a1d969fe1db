/*
 * Makes two separate passes over the same command: one substitutes into the whole line for
 * display, the other splits first and substitutes word by word for running.
 */
#include "tools/compile_invocation.h"

#include "tools/command_words.h"

namespace {

std::string substitute(std::string_view text, std::string_view fileName)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '%')
      out.append(fileName);
    else
      out.push_back(c);
  }
  return out;
}

} // namespace

CompileInvocation expandCompileCommand(std::string_view command, std::string_view fileName)
{
  CompileInvocation invocation;
  invocation.text = substitute(command, fileName);
  // With the name `a b.c`, the command `cc % -o "%.o"` gives the arguments `a b.c`, `-o` and `a
  // b.c.o`.
  std::vector<std::string> words = splitCommandWords(command);
  if (words.empty())
    return invocation;
  invocation.program = substitute(words.front(), fileName);
  for (size_t i = 1; i < words.size(); ++i)
    invocation.arguments.push_back(substitute(words[i], fileName));
  return invocation;
}
