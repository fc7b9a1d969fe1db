/*
 * Walks the view slots in order to settle modified documents as the program ends, giving up with
 * false at the first cancel. TerminateProgram closes frames as it goes; the other two functions
 * close none. EndingFromOutside silences the prompts of TerminateProgram and
 * confirmModifiedAfterLoop, but askBeforeSessionEnds does not consult it.
 */
#include "app/terminate_program.h"

#include "settings/user_settings.h"
#include "document/document_host.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "view/backout_store.h"

bool EndingFromOutside = false;

bool TerminateProgram(DocumentHost& host, SettingsStore& store, bool mainFrameNormal, bool toolBarDialogExists)
{
  for (int i = 0; i < ViewSlotCount; ++i) {
    ViewSlot& slot = ViewSlots[i];
    if (!slot.inUse())
      continue;
    // Asked once per document: the answer stands for every view of it.
    if (!EndingFromOutside && !settleModified(i, host))
      return false;
    setDocumentModified(slot, false);
    host.closeFrame(slot.frame);
  }
  // Reached only when no prompt was cancelled, so a cancelled end leaves the exit settings
  // unwritten and the backout store unreleased.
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
    if (!EndingFromOutside && !settleModified(i, host))
      return false;
    setDocumentModified(slot, false);
  }
  return true;
}

bool askBeforeSessionEnds(DocumentHost& host)
{
  for (int i = 0; i < ViewSlotCount; ++i) {
    const ViewSlot& slot = ViewSlots[i];
    if (!slot.inUse() || !slot.has(Modified))
      continue;
    bool asked = false;
    // With one modified document in slots 0 and 2, slot 2 finds slot 0 and is not asked about
    // again.
    for (int j = 0; j < i && !asked; ++j)
      asked = ViewSlots[j].has(Modified) && sameDocument(ViewSlots[j], slot);
    if (!asked && host.askModified(std::string(slot.fileName())) == PromptCancel)
      return false;
  }
  return true;
}
