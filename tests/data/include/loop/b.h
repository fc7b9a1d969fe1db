/*
 * Leads back to both a.h and top.c before declaring from_b.
 */
#include "a.h"
#include "top.c"
int from_b;
