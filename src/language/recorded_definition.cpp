#include "language/recorded_definition.h"

// The structure list is not recorded yet: every view's list is empty, so the definition search
// always goes through the records. Reading the recorded entries belongs here once they exist.
int recordedDefinition(const ViewSlot& slot)
{
  (void)slot;
  return 0;
}
