#include "app/terminate_program.h"

#include "settings/user_settings.h"
#include "document/document_host.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "view/backout_store.h"

bool TerminateProgram(DocumentHost& host, SettingsStore& store, bool mainFrameNormal, bool toolBarDialogExists)
{
  for (int i = 0; i < ViewSlotCount; ++i) {
    ViewSlot& slot = ViewSlots[i];
    if (!slot.inUse())
      continue;
    // Asked once per document: the answer stands for every view of it.
    if (!settleModified(i, host))
      return false;
    setDocumentModified(slot, false);
    host.closeFrame(slot.frame);
  }
  writeExitSettings(store, UserSettings, mainFrameNormal, toolBarDialogExists);
  releaseBackoutStore();
  return true;
}

bool confirmModifiedAfterLoop(DocumentHost& host)
{
  for (int i = 0; i < ViewSlotCount; ++i) {
    ViewSlot& slot = ViewSlots[i];
    if (!slot.inUse() || !slot.has(Modified))
      continue;
    if (!settleModified(i, host))
      return false;
    setDocumentModified(slot, false);
  }
  return true;
}
