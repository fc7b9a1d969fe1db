#include "document/expand_view.h"

#include <cstring>

#include "document/document_host.h"
#include "document/view_slot.h"
#include "settings/layout_state.h"

std::string expandViewTitle(std::string_view parentTitle, std::string_view label)
{
  // A file name may hold commas of its own: only the phrase an expand view or include window
  // added is taken off, never the name at its first comma.
  const size_t phrase = parentTitle.rfind(ExpandTitlePhrase);
  std::string title(parentTitle.substr(0, phrase));
  title += ExpandTitlePhrase;
  title += label;
  return title;
}

bool openExpandView(int slotIndex, int parentIndex, int32_t topRecord, std::string_view label,
                    DocumentHost& host)
{
  ViewSlot& parent = ViewSlots[parentIndex];
  ViewSlot& slot = ViewSlots[slotIndex];
  const std::string title = expandViewTitle(host.frameTitle(parent.frame), label);

  clearForNewView(slot);
  // The document is the parent's: both views read and change the same records.
  slot.buffer = parent.buffer;
  slot.fileSize = parent.fileSize;
  slot.firstBlock = parent.firstBlock;
  slot.recordCount = parent.recordCount;
  slot.language = parent.language;
  slot.loadedLineEnd = parent.loadedLineEnd;
  slot.encoding = parent.encoding;
  slot.topRecord = topRecord;
  // Modified is the document's: a new view of a changed document shows it changed.
  slot.flags = ExpandView | (parent.flags & Modified);
  if (!slot.setFileName(parent.fileName(), parent.filePath()))
    return false;

  if (!host.createViewFrame(slotIndex) || slot.client == nullptr) {
    slot.freeFileName();
    std::memset(static_cast<void*>(&slot), 0, sizeof slot);
    return false;
  }
  host.setFrameTitle(slot.frame, title);
  host.placeFrame(slot.frame, Layout.CascadeX, Layout.CascadeY, Layout.ChildWidth, Layout.ChildHeight);
  advanceCascade();
  return true;
}
