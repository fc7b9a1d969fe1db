/* the second level */

int deep_value(void)
{
  return 21;
}
