/*
 * Builds a view's structure list: it reads source records one at a time, picks out names that are
 * defined, called or used as labels, and stores where they occur. A record goes to the rules of
 * its language, which find a name and hand it to recordOccurrence; that looks the name up in the
 * index, then adds to its entry or makes a new one. Storing an occurrence and marking its entry as
 * in the structure are separate steps. Records have to come in order, because an operator may mark
 * the entry found on the record before. The free functions for single records share one cached
 * index.
 */
#include "language/structure_recorder.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <cstring>

#include "language/comment_delimiters.h"
#include "language/file_type_list.h"
#include "language/keyword_table.h"
#include "language/structure_index.h"
#include "language/structure_operator_table.h"
#include "language/text_operations.h"
#include "language/type_word_list.h"
#include "settings/user_settings.h"

namespace {

// Records between two reports of progress.
constexpr int32_t ProgressStep = 16384;
// The assembler languages compare the operation code with the table's first rows only.
constexpr int AssemblerOperatorRows = 18;

bool isLetter(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The characters that end names and words, as bits, so that a scan tests each character once.
enum CharacterClass : uint16_t {
  Blank = 0x01,
  Colon = 0x02,
  Tab = 0x04,
  Return = 0x08,
  Semicolon = 0x10,
  Comma = 0x20,
  Parenthesis = 0x40,
  Equals = 0x80,
  Star = 0x100,
};

struct CharacterClasses {
  uint16_t of[256] = {};
  constexpr CharacterClasses()
  {
    of[static_cast<unsigned char>(' ')] = Blank;
    of[static_cast<unsigned char>(':')] = Colon;
    of[static_cast<unsigned char>('\t')] = Tab;
    of[static_cast<unsigned char>('\r')] = Return;
    of[static_cast<unsigned char>(';')] = Semicolon;
    of[static_cast<unsigned char>(',')] = Comma;
    of[static_cast<unsigned char>('(')] = Parenthesis;
    of[static_cast<unsigned char>('=')] = Equals;
    of[static_cast<unsigned char>('*')] = Star;
  }
};
constexpr CharacterClasses Classes;

bool inClass(char c, uint16_t classes)
{
  return (Classes.of[static_cast<unsigned char>(c)] & classes) != 0;
}

// Index of the first character at or after `from` in one of the classes, or `length`.
int runTo(const char* text, int from, int length, uint16_t classes)
{
  while (from < length && !inClass(text[from], classes))
    ++from;
  return from;
}

int skipBlanks(const char* text, int from, int length)
{
  while (from < length && text[from] == ' ')
    ++from;
  return from;
}

// What the look for a function body passes over: the record's end counts as white space too.
bool isSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// An operation code as the table has it; in any case where the assembler takes it so.
bool sameCode(const char* row, const char* code, int length, bool anyCase)
{
  if (!anyCase)
    return std::memcmp(row, code, static_cast<size_t>(length)) == 0;
  for (int i = 0; i < length; ++i) {
    const char a = row[i] >= 'a' && row[i] <= 'z' ? static_cast<char>(row[i] - 'a' + 'A') : row[i];
    const char b = code[i] >= 'a' && code[i] <= 'z' ? static_cast<char>(code[i] - 'a' + 'A') : code[i];
    if (a != b)
      return false;
  }
  return true;
}

void mark(StructureEntry* entry)
{
  // Null is let through so that the result of a refused recording can be passed straight on.
  if (entry != nullptr)
    entry->flags |= EntryFlag::InStructure;
}

// The one recorder of the free functions: the index of the slot whose list they last worked
// on, read again from the list whenever the list is another one.
struct CachedNames {
  const ViewSlot* slot = nullptr;
  StructureBlock* first = nullptr;
  StructureIndex index;
};

CachedNames& cachedNames()
{
  // One cache serves the whole process and nothing here locks it, so the free functions must not
  // run on two threads at once.
  static CachedNames cache;
  return cache;
}

StructureIndex& namesOf(ViewSlot& slot)
{
  CachedNames& cache = cachedNames();
  // The head of the list is compared as well as the slot, since a slot can be given another list.
  // The new head is noted by keepCache after the work, because recording into an empty list
  // creates the first block.
  if (cache.slot != &slot || cache.first != slot.structureList) {
    cache.index.rebuild(slot.structureList);
    cache.slot = &slot;
  }
  return cache.index;
}

void keepCache(ViewSlot& slot)
{
  cachedNames().first = slot.structureList;
}

void forgetCache()
{
  CachedNames& cache = cachedNames();
  cache.slot = nullptr;
  cache.first = nullptr;
  cache.index.clear();
}

} // namespace

StructureRecorder::StructureRecorder(ViewSlot& slot, StructureNames& names) : m_slot(slot), m_names(names)
{
  for (StructureBlock* block = slot.structureList; block != nullptr; block = block->next)
    m_lastBlock = block;
  // Bit n of entry c says that some keyword form begins with c and is n characters long, so
  // isKeyword can refuse a name without comparing texts.
  std::memset(m_keywordLengths, 0, sizeof m_keywordLengths);
  const int rows = KeywordTable.usableRows();
  for (int i = 0; i < rows; ++i) {
    const KeywordEntry& row = KeywordTable.rows[static_cast<size_t>(i)];
    if (row.language != slot.language || row.length < 1)
      continue;
    const char* text = row.text;
    int length = row.length < KeywordTextSize ? row.length : KeywordTextSize;
    // A row can take two places in m_keywords: " IF " is kept with its 4 characters and again as
    // "IF" with 2.
    m_keywords[m_keywordCount++] = {text, length};
    // The same keyword without a leading blank and a trailing blank that only mark its ends.
    if (text[0] == ' ') {
      ++text;
      --length;
    }
    if (length > 0 && text[length - 1] == ' ')
      --length;
    if (length > 0)
      m_keywords[m_keywordCount++] = {text, length};
  }
  for (int i = 0; i < m_keywordCount; ++i)
    if (m_keywords[i].length < 32)
      m_keywordLengths[static_cast<unsigned char>(m_keywords[i].text[0])] |= 1u << m_keywords[i].length;

  const int operators = StructureOperatorTable.usableRows();
  for (int i = 0; i < operators; ++i) {
    const StructureOperator& row = StructureOperatorTable.rows[static_cast<size_t>(i)];
    if (row.language != slot.language)
      continue;
    // Here i counts the rows of the whole table, not those of this language, so a row of this
    // language further down is never compared with an operation code.
    if (i < AssemblerOperatorRows)
      m_assemblerOperators.push_back(&row);
    if (row.length >= 1)
      m_operators.push_back(&row);
  }

  // In these languages keywords and operators are compared in capitals; for LanguageAsm only
  // operation codes are, and elsewhere case counts.
  m_anyCase = slot.language == LanguagePascal || slot.language == LanguagePls || slot.language == LanguageFortran;
  m_anyCaseCodes = slot.language == LanguageAsm;
  if (m_anyCase) {
    // The capital forms lie in one string, each at the offset noted first; pointers are taken
    // once it has stopped growing.
    std::vector<size_t> keywordAt;
    for (int i = 0; i < m_keywordCount; ++i) {
      keywordAt.push_back(m_upperTexts.size());
      m_upperTexts.append(m_keywords[i].text, static_cast<size_t>(m_keywords[i].length));
    }
    std::vector<size_t> operatorAt;
    for (const StructureOperator* row : m_operators) {
      operatorAt.push_back(m_upperTexts.size());
      m_upperTexts.append(row->text, static_cast<size_t>(row->length));
    }
    for (char& c : m_upperTexts)
      if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    // The first characters have changed, so the bits are set anew: "begin" moves from entry 'b' to
    // entry 'B', where a capitalised name is looked up.
    std::memset(m_keywordLengths, 0, sizeof m_keywordLengths);
    for (int i = 0; i < m_keywordCount; ++i) {
      m_keywords[i].text = m_upperTexts.data() + keywordAt[static_cast<size_t>(i)];
      if (m_keywords[i].length < 32)
        m_keywordLengths[static_cast<unsigned char>(m_keywords[i].text[0])] |= 1u << m_keywords[i].length;
    }
    for (size_t i = 0; i < m_operators.size(); ++i)
      m_operatorTexts.push_back(m_upperTexts.data() + operatorAt[i]);
  } else {
    for (const StructureOperator* row : m_operators)
      m_operatorTexts.push_back(row->text);
  }

  // The elements as the list's lookup reads them: up to each comma, a group's '(' and ')' left out.
  std::memset(m_typeWordLengths, 0, sizeof m_typeWordLengths);
  // "(int,char),long," gives int, char and long: the '(' opens a group at the first element, the
  // ')' cuts the second to "char", and each element ends at its comma. Text after the last comma
  // is not an element.
  bool inGroup = false;
  for (int at = 0; at < TypeWordListSize;) {
    const void* found = std::memchr(TypeWordList + at, ',', static_cast<size_t>(TypeWordListSize - at));
    if (found == nullptr)
      break;
    const int comma = static_cast<int>(static_cast<const char*>(found) - TypeWordList);
    int start = at;
    if (TypeWordList[start] == '(' && start < comma) {
      inGroup = true;
      ++start;
    }
    int end = comma;
    if (inGroup)
      if (const void* close = std::memchr(TypeWordList + start, ')', static_cast<size_t>(comma - start))) {
        end = static_cast<int>(static_cast<const char*>(close) - TypeWordList);
        inGroup = false;
      }
    if (end > start) {
      m_typeWords.push_back({TypeWordList + start, end - start});
      m_typeWordLengths[static_cast<unsigned char>(TypeWordList[start])] |= uint64_t{1} << (end - start);
    }
    at = comma + 1;
  }
}

bool StructureRecorder::isTypeWord(const char* word, int length) const
{
  // The length is tested first because a 64-bit value may not be shifted by 64 or more. The word
  // must have at least one character.
  if (length >= 64 || ((m_typeWordLengths[static_cast<unsigned char>(word[0])] >> length) & 1u) == 0)
    return false;
  for (const KeywordForm& element : m_typeWords)
    if (element.length == length && std::memcmp(element.text, word, static_cast<size_t>(length)) == 0)
      return true;
  return false;
}

const char* StructureRecorder::searchedText(const char* text, int length)
{
  if (!m_anyCase)
    return text;
  const int n = std::min<int>(length, static_cast<int>(sizeof m_upper));
  for (int i = 0; i < n; ++i)
    m_upper[i] = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
  // Characters keep their places, so a column found here holds in the original text as well. The
  // buffer is used again by the next call.
  return m_upper;
}

bool StructureRecorder::isKeyword(const char* name, int length) const
{
  char upper[32];
  if (m_anyCase && length > 0 && length < 32) {
    for (int i = 0; i < length; ++i)
      upper[i] = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
    name = upper;
  }
  if (length >= 32 || ((m_keywordLengths[static_cast<unsigned char>(name[0])] >> length) & 1u) == 0)
    return false;
  for (int i = 0; i < m_keywordCount; ++i)
    if (m_keywords[i].length == length && std::memcmp(m_keywords[i].text, name, static_cast<size_t>(length)) == 0)
      return true;
  return false;
}

StructureEntry* StructureRecorder::newEntry()
{
  if (m_lastBlock == nullptr || m_lastBlock->count >= StructureBlockEntries) {
    auto* block = static_cast<StructureBlock*>(std::calloc(1, sizeof(StructureBlock)));
    // A list missing what did not fit would pass for the whole structure: the caller discards it.
    if (block == nullptr)
      throw std::bad_alloc();
    if (m_lastBlock == nullptr)
      m_slot.structureList = block;
    else
      m_lastBlock->next = block;
    m_lastBlock = block;
  }
  StructureEntry* entry = &m_lastBlock->entries[m_lastBlock->count++];
  entry->next = nullptr;
  entry->count = 0;
  entry->flags = 0;
  entry->nameLength = 0;
  return entry;
}

void StructureRecorder::store(StructureEntry* entry, int32_t recordNumber, uint8_t flags)
{
  entry->occurrences()[entry->count++] = {recordNumber, flags};
}

// Adds one occurrence and returns the name's primary entry, even when the occurrence went into a
// continuation, so that callers mark the primary entry. Null means that the name was refused: it
// is empty, begins with a character that starts no name, or is a keyword.
StructureEntry* StructureRecorder::recordOccurrence(int32_t recordNumber, const char* name, int length, uint8_t flags)
{
  if (length < 1 || !startsName(static_cast<unsigned char>(name[0])) || isKeyword(name, length))
    return nullptr;
  if (StructureEntry* primary = m_names.primaryEntry(name, length)) {
    if ((flags & OccurrenceFlag::AsDefinition) != 0)
      primary->flags |= EntryFlag::InStructure;
    if (primary->count < PrimaryOccurrences) {
      store(primary, recordNumber, flags);
      return primary;
    }
    // Continuation entries are filled in turn, so only the last of the chain can have room.
    StructureEntry* last = m_names.lastInChain(primary);
    if (last == primary || last->count >= ContinuationOccurrences) {
      StructureEntry* continuation = newEntry();
      if (continuation == nullptr)
        return nullptr;
      continuation->flags = EntryFlag::ContinuationEntry;
      last->next = continuation;
      m_names.chained(primary, continuation);
      last = continuation;
    }
    store(last, recordNumber, flags);
    return primary;
  }
  StructureEntry* entry = newEntry();
  if (entry == nullptr)
    return nullptr;
  // A longer name is kept cut, so that its later occurrences never match it.
  const int kept = length < StructureNameSize ? length : StructureNameSize;
  std::memcpy(entry->primary.name, name, static_cast<size_t>(kept));
  entry->nameLength = static_cast<int16_t>(kept);
  if ((flags & OccurrenceFlag::AsDefinition) != 0)
    entry->flags |= EntryFlag::InStructure;
  store(entry, recordNumber, flags);
  // The name and its length have to be in place by now, as the index finds entries by them.
  m_names.added(entry);
  return entry;
}

// Returns the entry that the next record's call takes as `previous`, or null when this record
// leaves none to mark.
StructureEntry* StructureRecorder::structureOfRecord(int32_t recordNumber, const char* text, int length,
                                                     StructureEntry* previous)
{
  if (length < 1)
    return nullptr;
  switch (m_slot.language) {
  case LanguageA37:
  case LanguageAsm: return assemblerRecord(recordNumber, text, length);
  case LanguagePascal:
  case LanguagePls:
  case LanguageFortran: return operatorRecord(recordNumber, text, length, previous);
  case LanguageC: return cRecord(recordNumber, text, length);
  default: return nullptr;
  }
}

StructureEntry* StructureRecorder::assemblerRecord(int32_t recordNumber, const char* text, int length)
{
  const int first = skipBlanks(text, 0, length);
  if (first == length || text[first] == CommentDelimiters[(m_slot.language - 1) * 2])
    return nullptr;
  StructureEntry* label = nullptr;
  // Only a name in the first column is a label: a record that begins with a blank has none.
  if (isLetter(static_cast<unsigned char>(text[0])))
    label = recordOccurrence(recordNumber, text, runTo(text, 0, length, Blank | Colon | Tab | Return), OccurrenceFlag::AsLabel);
  StructureEntry* result = label;

  const int blank = runTo(text, 0, length, Blank);
  if (blank == length)
    return result;
  // In "LOOP BAL 14,SUB" the label lies at [0, 4), the code at [5, 8), and the operand starts at
  // 9. A row for BAL with SecondOperand would find the comma at 11 and take "SUB" at [12, 15).
  const int code = skipBlanks(text, blank, length);
  const int codeEnd = runTo(text, code, length, Blank | Semicolon | Tab | Return);
  const int codeLength = codeEnd - code;
  if (codeLength == 0)
    return result;

  // The walk goes on after a match, so several rows with the same code can each record a name; the
  // last one recorded is returned.
  for (const StructureOperator* entry : m_assemblerOperators) {
    const StructureOperator& row = *entry;
    if (row.length != codeLength || !sameCode(row.text, text + code, codeLength, m_anyCaseCodes))
      continue;
    // The label's occurrence stays stored as a label; only its entry is marked. Without a label
    // the row goes on to its operand.
    if ((row.flags & StructureFlag::Definition) != 0 && label != nullptr) {
      mark(label);
      return label;
    }
    const int operand = skipBlanks(text, codeEnd, length);
    int nameStart = operand;
    int nameEnd = operand;
    if ((row.flags & StructureFlag::SecondOperand) != 0) {
      const int fieldEnd = runTo(text, operand, length, Blank | Tab | Return);
      const int comma = runTo(text, operand, fieldEnd, Comma);
      if (comma == fieldEnd)
        return result;
      nameStart = comma + 1;
      nameEnd = runTo(text, nameStart, length, Blank | Comma | Tab | Return);
    } else {
      nameEnd = runTo(text, operand, length, Blank | Comma | Colon | Semicolon | Parenthesis | Tab | Return);
    }
    if (nameEnd == nameStart)
      return result;
    uint8_t flags = 0;
    if ((row.flags & StructureFlag::Call) != 0)
      flags |= OccurrenceFlag::AsCall;
    if ((row.flags & StructureFlag::SecondOperand) != 0 && row.length == 8 && std::memcmp(row.text, "DFHSTACK", 8) == 0) {
      // The stack's entry marks the routine it opens; a call through it is a call.
      flags &= static_cast<uint8_t>(~OccurrenceFlag::AsCall);
      // An 'E' with a label marks the label, and a 'C' makes the name a call. In other cases the
      // name is stored without flags, so its entry is marked but this occurrence gives no
      // structure item.
      if (text[operand] == 'E' && label != nullptr) {
        mark(label);
        return label;
      }
      if (text[operand] == 'C')
        flags |= OccurrenceFlag::AsCall;
    }
    if (StructureEntry* entry = recordOccurrence(recordNumber, text + nameStart, nameEnd - nameStart, flags)) {
      mark(entry);
      result = entry;
    }
  }
  return result;
}

StructureEntry* StructureRecorder::operatorRecord(int32_t recordNumber, const char* text, int length,
                                                  StructureEntry* previous)
{
  const int language = m_slot.language;
  StructureEntry* label = nullptr;
  if (language == LanguagePls) {
    const int first = skipBlanks(text, 0, length);
    if (first < length && isLetter(static_cast<unsigned char>(text[first])) && text[first] != CommentDelimiters[6]) {
      const int end = runTo(text, first, length, Blank | Colon | Tab | Return);
      const int next = skipBlanks(text, end, length);
      if (next < length && text[next] == ':')
        label = recordOccurrence(recordNumber, text + first, end - first, OccurrenceFlag::AsLabel);
    }
  }

  const StructureOperator* found = nullptr;
  int column = 0;
  const char* searched = searchedText(text, length);
  // The rows are tried in table order, so the first row found as a whole word decides, wherever it
  // stands in the record.
  for (size_t r = 0; r < m_operators.size(); ++r) {
    const StructureOperator& row = *m_operators[r];
    const int k = findText(m_operatorTexts[r], row.length, searched, length, 1);
    if (k == 0)
      continue;
    // k counts from 1, so k - 1 + length is the index just after the operator. "PROC" in
    // "REPROCESS" has k = 3 and after = 6, where an 'E' joins on, and the row is passed over.
    const int after = k - 1 + row.length;
    if (after < length && joinsName(static_cast<unsigned char>(text[after])))
      continue;
    if (k > 1 && joinsName(static_cast<unsigned char>(text[k - 2])))
      continue;
    found = &row;
    column = k;
    break;
  }
  if (found == nullptr) {
    // The call found here is stored but not returned: an operator on the next record may mark only
    // the label.
    findCalls(recordNumber, length, text);
    return label;
  }

  int nameStart = 0;
  int nameEnd = 0;
  if ((found->flags & StructureFlag::NameBefore) != 0) {
    // At most one character stands before the operator, so the name is taken to be the one on the
    // record before.
    if (column <= 2) {
      mark(previous);
      return nullptr;
    }
    int at = column - 2;  // the character before the operator
    if ((found->flags & StructureFlag::NameColon) != 0) {
      if (label != nullptr) {
        mark(label);
        return label;
      }
      int colon = at;
      while (colon >= 0 && text[colon] != ':')
        --colon;
      // colon is -1 when there is none. At 0 or 1 too, the name is taken from the record before.
      if (colon <= 1) {
        mark(previous);
        return nullptr;
      }
      // For "PAY : PROC" without a label the colon is at 4, the blanks are passed back to the 'Y'
      // at 2, and the name lies at [0, 3).
      at = colon - 1;
    }
    while (at >= 0 && text[at] == ' ')
      --at;
    if (at < 0)
      return nullptr;
    nameEnd = at + 1;
    int before = at - 1;
    while (before >= 0 && !inClass(text[before], Blank | Tab | Return))
      --before;
    // before is -1 when the word reaches back to the start of the record. A first character that
    // is neither a letter nor '_' is then dropped: "(SUB" gives "SUB".
    if (before >= 0)
      nameStart = before + 1;
    else
      nameStart = isLetter(static_cast<unsigned char>(text[0])) || text[0] == '_' ? 0 : 1;
  } else {
    nameStart = skipBlanks(text, column - 1 + found->length, length);
    nameEnd = runTo(text, nameStart, length, Blank | Comma | Colon | Semicolon | Parenthesis | Tab | Return);
  }
  uint8_t flags = 0;
  if ((found->flags & StructureFlag::Call) != 0)
    flags |= OccurrenceFlag::AsCall;
  if ((found->flags & StructureFlag::Definition) != 0)
    flags |= OccurrenceFlag::AsDefinition;
  StructureEntry* entry = recordOccurrence(recordNumber, text + nameStart, nameEnd - nameStart, flags);
  // Calls are marked here as well, since recordOccurrence itself marks definitions only.
  mark(entry);
  return entry;
}

StructureEntry* StructureRecorder::cRecord(int32_t recordNumber, const char* text, int length)
{
  if (text[0] == '#')
    return nullptr;
  // Type words only open a definition where nothing is assigned.
  const bool assigns = std::memchr(text, '=', static_cast<size_t>(length)) != nullptr;
  bool typeBefore = false;
  int at = 0;
  // Reads word after word. When static and int are type words, "static int run(void)" passes both,
  // sets typeBefore, and takes "run" because a '(' follows. A record with '=' never sets
  // typeBefore, so its first word sends it to findCalls.
  for (;;) {
    at = skipBlanks(text, at, length);
    if (at >= length || text[at] == '(')
      return nullptr;
    int start = at;
    while (start < length && text[start] == '*')
      ++start;
    const int end = runTo(text, start, length, Blank | Comma | Parenthesis | Tab | Return);
    const int wordLength = end - start;
    if (wordLength == 0) {
      if (end < length && text[end] == '(')
        return nullptr;
      // Steps over the separator; staying on a comma would read the same empty word for ever.
      at = end + 1;
      continue;
    }
    if (!assigns && isTypeWord(text + start, wordLength)) {
      typeBefore = true;
      at = end;
      continue;
    }
    if (!typeBefore)
      return findCalls(recordNumber, length, text);
    const int next = skipBlanks(text, end, length);
    if (next < length && text[next] == '(') {
      StructureEntry* entry = recordOccurrence(recordNumber, text + start, wordLength, OccurrenceFlag::AsDefinition);
      mark(entry);
      return entry;
    }
    at = end;
  }
}

StructureEntry* StructureRecorder::findCalls(int32_t recordNumber, int length, const char* text)
{
  const int language = m_slot.language;
  const char* name = nullptr;
  int nameLength = 0;
  int after = 0;
  int column = 0;
  // A known name counts wherever it stands as a whole word, with no '(' asked for. At column 5
  // with 3 characters, the index after it is 7. A '=' or ':' behind it means that it is not a
  // call.
  if (StructureEntry* known = m_names.firstCountingName(text, length, column)) {
    after = column - 1 + known->nameLength;
    const int next = skipBlanks(text, after, length);
    if (next < length && (text[next] == '=' || text[next] == ':'))
      return nullptr;
    name = known->primary.name;
    nameLength = known->nameLength;
  } else {
    const void* found = std::memchr(text, '(', static_cast<size_t>(length));
    if (found == nullptr)
      return nullptr;
    const int paren = static_cast<int>(static_cast<const char*>(found) - text);
    // In "rc=read(fd)" the '(' is at 7 and the name ends at 6; walking back stops at the '=' at 2,
    // so the name starts at 3 and has 6 + 1 - 3 = 4 characters.
    int end = paren - 1;
    while (end >= 0 && text[end] == ' ')
      --end;
    if (end <= 0 || !(isLetter(static_cast<unsigned char>(text[end])) || text[end] == '_'))
      return nullptr;
    int start = end - 1;
    while (start >= 0 && !inClass(text[start], Blank | Equals | Star))
      --start;
    if (start >= 0)
      ++start;
    else
      start = isLetter(static_cast<unsigned char>(text[0])) || text[0] == '_' ? 0 : 1;
    name = text + start;
    nameLength = end + 1 - start;
    after = end + 1;
  }
  uint8_t flags = OccurrenceFlag::AsCall;
  // Functions without a type word in front come this way too; a body after the ')' replaces the
  // call flag with the definition flag.
  if (language == LanguageC && hasFunctionBody(recordNumber, length, text, after))
    flags = OccurrenceFlag::AsDefinition;
  StructureEntry* entry = recordOccurrence(recordNumber, name, nameLength, flags);
  // Elsewhere a name is shown only when a structure operator has marked it.
  if (language == LanguagePascal || language == LanguageC)
    mark(entry);
  return entry;
}

bool StructureRecorder::hasFunctionBody(int32_t recordNumber, int length, const char* text, int position) const
{
  // The record after record `recordNumber` has the index `recordNumber`.
  std::optional<RecordPosition> next = LocateRecord(m_slot, recordNumber);
  int32_t nextIndex = recordNumber;
  const auto step = [&] {
    // The index goes up even when no record is left, and a step passes over blocks without
    // records.
    ++nextIndex;
    if (!next)
      return;
    if (++next->entry >= next->block->count) {
      next->block = next->block->next;
      next->entry = 0;
      while (next->block != nullptr && next->block->count == 0)
        next->block = next->block->next;
      if (next->block == nullptr)
        next.reset();
    }
  };
  const auto recordText = [&](const char*& t, int& l) {
    const SourceRecord& record = next->record();
    t = record.text();
    l = record.text() != nullptr ? record.length() : 0;
  };

  const char* rest = nullptr;
  int restLength = 0;
  int close = position;
  while (close < length && text[close] != ')')
    ++close;
  if (close < length) {
    rest = text + close + 1;
    restLength = length - close - 1;
  } else {
    // The parameters may run on to one further record: without a ')' there, no body is found.
    if (!next || nextIndex >= m_slot.recordCount)
      return false;
    const char* t;
    int l;
    recordText(t, l);
    const int at = t != nullptr ? findChar(')', t, l) : 0;
    if (at == 0)
      return false;
    // findChar counts from 1, so t + at is the character after the ')': "b) {" gives at = 2 and
    // leaves " {".
    rest = t + at;
    restLength = l - at;
    step();
  }
  for (int i = 0; i < restLength; ++i)
    if (!isSpace(rest[i]))
      return rest[i] == '{';
  // The first character that is not white space decides, however many blank records come before
  // it. These records are read as the view holds them, comments included.
  for (; next && nextIndex < m_slot.recordCount; step()) {
    const char* t;
    int l;
    recordText(t, l);
    for (int i = 0; i < l; ++i)
      if (!isSpace(t[i]))
        return t[i] == '{';
  }
  return false;
}

void recordStructure(ViewSlot& slot, const StructureProgress& progress)
{
  StructureIndex names;
  // Labels make most of the names, in an assembler listing one on every tenth record or so: room
  // for that many spares the index most of its growing on a large file.
  names.reserve(static_cast<size_t>(slot.recordCount > 0 ? slot.recordCount : 0) / 16);
  recordStructure(slot, names, progress);
}

void recordStructure(ViewSlot& slot, StructureNames& names, const StructureProgress& progress)
{
  if (slot.structureList != nullptr)
    DiscardStructureList(slot);
  // The list the free functions last knew may be freed now, and its blocks' memory used again.
  forgetCache();
  names.clear();
  const int language = slot.language;
  // The old list is gone by now, so a language without rules ends with an empty list.
  if (language < LanguageA37 || language > LanguageFortran || slot.recordCount <= 0)
    return;
  StructureRecorder recorder(slot, names);
  const bool expand = UserSettings.tab != 0;
  // The spare characters take the separator written just after the record's text.
  char line[MaxRecordLength + 8];
  bool openComment = false;
  StructureEntry* previous = nullptr;
  int32_t index = 0;
  for (RecordBlock* block = slot.firstBlock; block != nullptr && index < slot.recordCount; block = block->next) {
    const SourceRecord* entries = block->entries();
    for (int32_t entry = 0; entry < block->count && index < slot.recordCount; ++entry, ++index) {
      // A false answer ends the recording, and the list keeps what was found before this record.
      if (progress && index % ProgressStep == 0 && index > 0 && !progress(index, slot.recordCount))
        return;
      const SourceRecord& record = entries[entry];
      const int recordLength = record.text() != nullptr ? record.length() : 0;
      int length = 0;
      if (expand) {
        length = expandTabs(record.text(), recordLength, line, 255);
        line[length] = ' ';
      } else {
        length = recordLength;
        if (length > 0)
          std::memcpy(line, record.text(), static_cast<size_t>(length));
        // A tab is a blank to the structure rules: sources laid out with tabs have the same
        // labels, operation codes and operands as those laid out with blanks.
        for (char* tab = static_cast<char*>(std::memchr(line, '\t', static_cast<size_t>(length))); tab != nullptr;
             tab = static_cast<char*>(std::memchr(tab, '\t', static_cast<size_t>(line + length - tab))))
          *tab = ' ';
        // The file's own line end: the character after the record separates as it does there.
        line[length] = '\r';
      }
      int first = 0;
      int last = 0;
      commentSpan(line, length, language, first, last, openComment);
      // Without a comment the length takes in the separator at line[length], so a record of 10
      // characters goes on as 11; with one, `first` is the length. An empty record leaves
      // `previous` as it was.
      if (length > 0)
        previous = recorder.structureOfRecord(index + 1, line, first != 0 ? first : length + 1, previous);
    }
  }
}

StructureEntry* structureOfRecord(ViewSlot& slot, int32_t recordNumber, const char* text, int length,
                                  StructureEntry* previous)
{
  // The recorder, with its keyword and operator tables, is made anew for this one record; only the
  // index is kept between calls.
  StructureRecorder recorder(slot, namesOf(slot));
  StructureEntry* entry = recorder.structureOfRecord(recordNumber, text, length, previous);
  keepCache(slot);
  return entry;
}

StructureEntry* recordOccurrence(ViewSlot& slot, int32_t recordNumber, const char* name, int length, uint8_t flags)
{
  StructureRecorder recorder(slot, namesOf(slot));
  StructureEntry* entry = recorder.recordOccurrence(recordNumber, name, length, flags);
  keepCache(slot);
  return entry;
}

bool hasFunctionBody(const ViewSlot& slot, int32_t recordNumber, int length, const char* text, int position)
{
  StructureIndex none;
  // hasFunctionBody looks up no names, so an empty index will do. The const is cast away only for
  // the constructor's signature: neither it nor hasFunctionBody writes to the slot.
  StructureRecorder recorder(const_cast<ViewSlot&>(slot), none);
  return recorder.hasFunctionBody(recordNumber, length, text, position);
}
