/*
 * Keeps one registered owner pointer; setting another replaces it without deleting.
 */
#include "view/view_owner.h"

namespace {
ViewOwner* TheViewOwner = nullptr;
}

ViewOwner* viewOwner()
{
  return TheViewOwner;
}

void setViewOwner(ViewOwner* owner)
{
  TheViewOwner = owner;
}
