/*
 * Keeps one host pointer, null until registered and never deleted here.
 */
#include "language/navigation_host.h"

namespace {
DocumentHost* TheNavigationHost = nullptr;
}

DocumentHost* navigationHost()
{
  return TheNavigationHost;
}

void setNavigationHost(DocumentHost* host)
{
  TheNavigationHost = host;
}
