/* Glyphs that reach past the line band: box drawing and accented capitals.
   This comment runs over three records, so how the first line is coloured
   depends on where the window starts. */
int main(void)                  ษออออออออป
{                               บ   บ
  int q = 0;   /* jpgy */       บ gjpqy  บ
  while (q < 10)                ฬออออออออน
    q++;                        บฐฑฒÛÜ฿ณลบ
  if (q > 3) return q;          บ        บ
  else goto end;                ศออออออออผ
}                               ษออออออออป
char *s = "€ฅ";            บ   บ
/* gjpqy €ฅ */ int x;      บ gjpqy  บ
int main(void)                  ฬออออออออน
{                               บฐฑฒÛÜ฿ณลบ
  int q = 0;   /* jpgy */       บ        บ
  while (q < 10)                ศออออออออผ
    q++;                        ษออออออออป
  if (q > 3) return q;          บ   บ
  else goto end;                บ gjpqy  บ
}                               ฬออออออออน
char *s = "€ฅ";            บฐฑฒÛÜ฿ณลบ
/* gjpqy €ฅ */ int x;      บ        บ
int main(void)                  ศออออออออผ
{                               ษออออออออป
  int q = 0;   /* jpgy */       บ   บ
  while (q < 10)                บ gjpqy  บ
    q++;                        ฬออออออออน
  if (q > 3) return q;          บฐฑฒÛÜ฿ณลบ
  else goto end;                บ        บ
}                               ศออออออออผ
char *s = "€ฅ";            ษออออออออป
/* gjpqy €ฅ */ int x;      บ   บ
int main(void)                  บ gjpqy  บ
{                               ฬออออออออน
  int q = 0;   /* jpgy */       บฐฑฒÛÜ฿ณลบ
  while (q < 10)                บ        บ
    q++;                        ศออออออออผ
  if (q > 3) return q;          ษออออออออป
  else goto end;                บ   บ
}                               บ gjpqy  บ
char *s = "€ฅ";            ฬออออออออน
/* gjpqy €ฅ */ int x;      บฐฑฒÛÜ฿ณลบ
int main(void)                  บ        บ
{                               ศออออออออผ
  int q = 0;   /* jpgy */       ษออออออออป
  while (q < 10)                บ   บ
    q++;                        บ gjpqy  บ
  if (q > 3) return q;          ฬออออออออน
  else goto end;                บฐฑฒÛÜ฿ณลบ
}                               บ        บ
char *s = "€ฅ";            ศออออออออผ
/* gjpqy €ฅ */ int x;      ษออออออออป
int main(void)                  บ   บ
{                               บ gjpqy  บ
  int q = 0;   /* jpgy */       ฬออออออออน
  while (q < 10)                บฐฑฒÛÜ฿ณลบ
    q++;                        บ        บ
  if (q > 3) return q;          ศออออออออผ
  else goto end;                ษออออออออป
}                               บ   บ
char *s = "€ฅ";            บ gjpqy  บ
/* gjpqy €ฅ */ int x;      ฬออออออออน
int main(void)                  บฐฑฒÛÜ฿ณลบ
{                               บ        บ
  int q = 0;   /* jpgy */       ศออออออออผ
  while (q < 10)                ษออออออออป
    q++;                        บ   บ
  if (q > 3) return q;          บ gjpqy  บ
  else goto end;                ฬออออออออน
}                               บฐฑฒÛÜ฿ณลบ
char *s = "€ฅ";            บ        บ
/* gjpqy €ฅ */ int x;      ศออออออออผ
int main(void)                  ษออออออออป
{                               บ   บ
  int q = 0;   /* jpgy */       บ gjpqy  บ
  while (q < 10)                ฬออออออออน
    q++;                        บฐฑฒÛÜ฿ณลบ
  if (q > 3) return q;          บ        บ
  else goto end;                ศออออออออผ
}                               ษออออออออป
char *s = "€ฅ";            บ   บ
/* gjpqy €ฅ */ int x;      บ gjpqy  บ
