/* a block
   comment that spans */
int main(void)
{
    if (x) return 1; // trailing
    while (y) y--;   /* inline */ z++;
}
