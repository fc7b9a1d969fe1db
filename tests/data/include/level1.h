/* the first level: its names come from the second */
#include <level2.h>
