/* café über */
int main(void)
{
  /* Ελληνικά */
  return 0; /* 日本語 */
}
/*éZ*/
/*eZ*/
/*日Z*/
