#pragma once
// The words that may open a C function definition, in the list grammar of the file-type list.

constexpr int TypeWordListSize = 64;

// Built in "char,extern,far,int,long,pascal,pointer,short,static,void," padded with NULs; not
// necessarily terminated, only its first 64 characters are examined.
extern char TypeWordList[TypeWordListSize];

void resetTypeWordList();
