/*
 * Encodes a typed code point for the view, then either hands its bytes to the editing code or
 * reports the refusal.
 */
#include "view/typed_text.h"

#include "view/editing.h"
#include "view/view_host.h"

void typeCodePoint(ViewSlot& slot, char32_t code, ViewHost& host)
{
  const std::optional<std::string> bytes = encodeCharacter(slot.textEncoding(), code);
  if (!bytes) {
    host.showMessage(refusedCharacterMessage(code, slot.textEncoding()), RefusedCharacterTitle);
    return;
  }
  typeCharacterBytes(slot, *bytes, host);
}
