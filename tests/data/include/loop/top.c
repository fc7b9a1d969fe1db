/*
 * Enters the include cycle through a.h, then declares start.
 */
#include "a.h"
int start(void);
