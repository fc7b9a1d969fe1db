#include "language/expand_label.h"

#include <string_view>

#include "document/document_host.h"
#include "document/expand_view.h"
#include "document/view_slot.h"
#include "language/definition_search.h"
#include "language/isolated_label.h"

void expandLabel(WindowHandle client, DocumentHost& host)
{
  // A full table is told before anything is searched.
  if (!firstFreeSlot()) {
    host.infoBox("Too many children", "Tavix");
    return;
  }
  const std::optional<int> parent = slotOfClient(client);
  if (!parent)
    return;
  int32_t definition = 0;
  switch (findDefinition(*parent, definition, host)) {
  case DefinitionNotFound:
    host.infoBox("Label not found", "Tavix");
    return;
  case DefinitionInInclude:
    return;
  default:
    break;
  }
  // Included files searched on the way have given their slots back.
  const std::optional<int> free = firstFreeSlot();
  if (!free)
    return;
  const std::string_view label(IsolatedLabel.text, static_cast<size_t>(IsolatedLabel.length));
  openExpandView(*free, *parent, definition + 1, label, host);
}
