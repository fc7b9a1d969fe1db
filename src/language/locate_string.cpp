#include "language/locate_string.h"

LocateStringRecord LocateString;

void resetLocateString()
{
  LocateString = LocateStringRecord{};
}
