/*
 * Forms an unguarded include cycle with b.h, then declares from_a.
 */
#include "b.h"
int from_a;
