/*
 * Keeps the one registered link; a new registration replaces it whole.
 */
#include "language/locate_view_link.h"

#include <utility>

namespace {

LocateViewLink Link;

} // namespace

const LocateViewLink& locateViewLink()
{
  return Link;
}

void setLocateViewLink(LocateViewLink link)
{
  Link = std::move(link);
}
