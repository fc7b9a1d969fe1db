#include "view/locate_view_services.h"

#include <memory>

#include "settings/user_settings.h"
#include "view/backout_store.h"
#include "view/comment_classes.h"

LocateViewLink viewLocateLink()
{
  LocateViewLink link;
  link.commentRecords = [](const ViewSlot& slot) -> std::function<bool(int32_t)> {
    // The same classes the paint walks, so a search passes over exactly the records behind the
    // marker, whatever record it starts at.
    auto classes = std::make_shared<CommentClasses>(slot, UserSettings.tab != 0);
    return [classes](int32_t index) { return classes->isCommentRecord(index); };
  };
  link.keepForBackout = [](int32_t index, std::string_view text) { return BackoutStore.fill(index, &text, 1); };
  return link;
}
