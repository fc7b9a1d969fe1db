/*
 * Keeps one pair of callbacks and calls them when set. Registering replaces both together, so a
 * box left empty in the new pair drops its messages.
 */
#include "language/navigation_messages.h"

namespace {
NavigationMessages TheMessages;
}

void setNavigationMessages(NavigationMessages messages)
{
  TheMessages = std::move(messages);
}

void showNavigationInfo(const std::string& text, const std::string& title)
{
  if (TheMessages.info)
    TheMessages.info(text, title);
}

void showNavigationWarning(const std::string& text, const std::string& title)
{
  if (TheMessages.warning)
    TheMessages.warning(text, title);
}
