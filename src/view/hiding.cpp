#include "view/hiding.h"

// Entry points only: each does nothing until hiding and pair collapse are built.

void toggleHiding(ViewSlot&, ViewHost&) {}
void toggleCommentSuppression(ViewSlot&, ViewHost&) {}
void resetHiding(ViewSlot&, ViewHost&) {}
void collapsePair(ViewSlot&, ViewHost&) {}
