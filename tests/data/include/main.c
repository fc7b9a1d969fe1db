#include "level1.h"
/* twice(x) doubles its argument */
int total;

int main(void)
{
  total = twice(deep_value());
  return total;
}

int twice(int x)
{
  return x + x;
}
