#pragma once
// Comment delimiters of the six built-in languages and where comments start and end in a record.

constexpr int CommentDelimitersSize = 24;

// Characters 1-12: six 2-character comment starts, languages 1 to 6; 13-24 the six ends. A blank
// second character makes a delimiter one character long. Built in "* ; { /*/*C     } */*/  ".
extern char CommentDelimiters[CommentDelimitersSize];

void resetCommentDelimiters();

// Column (from 1) where a comment begins in the record, or 0. Languages 7 and up never have one.
int commentStart(const char* text, int length, int language);

// For a comment that begins at `fromColumn`, the column of the first character of its end
// delimiter, or the comment's last column where the language has no end delimiter; 0 when the
// comment does not end in this record.
int commentEnd(const char* text, int fromColumn, int length, int language);

// First and last column of the comment part of the record; firstColumn 0 means no comment, and an
// empty record gives firstColumn 1 and lastColumn 0. `openComment` carries a comment that is
// still open from one record to the next: the caller clears it before walking from a record on.
void commentSpan(const char* text, int length, int language, int& firstColumn, int& lastColumn,
                 bool& openComment);
