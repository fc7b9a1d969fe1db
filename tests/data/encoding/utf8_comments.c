/* café über */
int main(void)
{
  /* Ελληνικά */
  return 0; /* 日本語 */
}
/*é*/Z
/*e*/Z
/*日*/Z
