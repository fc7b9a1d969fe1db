#pragma once
// The view layer's side of locate and replace: comment records as painting folds them, and the
// backout store that Ctrl+b puts a replaced record back from.

#include "language/locate_view_link.h"

LocateViewLink viewLocateLink();
