#pragma once
// Finds a search text in a record without looking at every character: memchr for a character of
// the text that few bytes can stand for, then a comparison of the whole text there. Folded, it
// compares each record byte through UpperCaseTable, so it finds what a search in an upper-case
// copy of the record would find.

#include <functional>

class LocateMatcher {
public:
  // `pattern` must outlive the matcher; when folding it is expected in upper case already.
  LocateMatcher(const char* pattern, int length, bool foldCase);

  // Column (from 1) of the first occurrence that begins at or after `startColumn` within the
  // first `length` characters of `text`, or 0.
  int find(const char* text, int length, int startColumn) const;

  // The first occurrence lying wholly in [begin, end) that `accept` takes, or null. The bytes
  // may hold many records one after the other: `accept` tells whether an occurrence lies in one
  // record where the search may find it. Each byte is looked at a bounded number of times,
  // however many occurrences are refused.
  const char* findInRun(const char* begin, const char* end, const std::function<bool(const char*)>& accept) const;

private:
  bool matchesAt(const char* candidate) const;

  const char* m_pattern;
  int m_length;
  bool m_fold;
  int m_anchor = 0;                  // position in the pattern that memchr looks for
  int m_anchorCount = 0;             // bytes that stand for it: 1 or 2; 0 = scan every byte
  unsigned char m_anchorBytes[2] = {};
  bool m_never = false;              // a pattern character no byte folds to: nothing matches
};
