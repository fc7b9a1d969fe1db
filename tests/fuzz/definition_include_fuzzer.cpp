// The definition search and the include statements on a random file in every built-in
// language. Include statements must be found within the part of a record they are looked for
// in, and the name taken from one must stand in the record after its opening character. A
// found definition must be a record of the file that holds the label, and a label the file
// does not hold is never found, whether the structure was recorded first or not. With the
// Include option on, statements naming the files of a scratch folder are followed, and an
// include window opened for the label shows a record that holds it.

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "../unit/fake_document_host.h"
#include "fuzz_document.h"
#include "language/character_tables.h"
#include "language/comment_delimiters.h"
#include "language/definition_search.h"
#include "language/include_search.h"
#include "language/include_statement.h"
#include "language/isolated_label.h"
#include "language/language_tables.h"
#include "language/structure_recorder.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"

namespace {

namespace fs = std::filesystem;

std::string folded(std::string_view text)
{
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(c)]);
  return out;
}

bool holds(std::string_view record, std::string_view label)
{
  return folded(record).find(folded(label)) != std::string::npos;
}

// A folder of its own, made the current directory while includes are followed (libFuzzer reads
// its corpus relative to the directory it started in), with a folder inside it that is the only
// INCLUDE directory, holding files that the seeds' include statements name.
fs::path scratchFolder()
{
  const fs::path dir = fs::temp_directory_path() / ("tavix-include-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(dir / "inc");
  std::ofstream(dir / "defs.h") << "#include \"more.h\"\nint count(int n) {\n  return n;\n}\nvoid reset(void);\n";
  std::ofstream(dir / "inc" / "more.h") << "#include \"defs.h\"\nlong total(long a, long b) {\n";
  std::ofstream(dir / "macros") << "SUM      CSECT\nLOOP     BCT   R1,LOOP\n         COPY  MACROS\n";
  std::ofstream(dir / "inc" / "PARTS.PLS") << "PART: PROCEDURE;\n%INCLUDE PARTS;\nEND;\n";
  std::ofstream(dir / "units.pas") << "procedure Swap(var a, b: integer);\n{$I units.pas}\n";
  ::setenv("INCLUDE", (dir / "inc").c_str(), 1);
  // libFuzzer ends a timed run through exit(), so the folder goes with the process.
  static fs::path made = dir;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(made, ignored);
  });
  return dir;
}

// Whether every include statement of the document names a file by a plain name, which can
// only be found in the scratch folder.
bool includesStayInside(const FuzzDocument& document, int language)
{
  const ViewSlot& slot = document.slot();
  for (int32_t index = 0; index < slot.recordCount; ++index) {
    const std::string_view record = document.record(index);
    const int length = static_cast<int>(record.size());
    const int examined = includeExaminedLength(commentStart(record.data(), length, language), length, language);
    const int column = includeStatement(record.data(), examined, language);
    if (column == 0)
      continue;
    const std::string name = includeName(column, record.data(), examined, language);
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      return false;
  }
  return true;
}

void checkIncludeStatements(const FuzzDocument& document, int language)
{
  const ViewSlot& slot = document.slot();
  const std::string extension = language == 4 ? languageExtension(language) : std::string();
  for (int32_t index = 0; index < slot.recordCount; ++index) {
    const std::string_view record = document.record(index);
    const int length = static_cast<int>(record.size());
    const int comment = commentStart(record.data(), length, language);
    const int examined = includeExaminedLength(comment, length, language);
    FUZZ_CHECK(examined >= 0 && examined <= length);
    const int column = includeStatement(record.data(), examined, language);
    FUZZ_CHECK(column >= 0 && column <= examined);
    if (language < 2 || language > 5)
      FUZZ_CHECK(column == 0);
    if (column == 0)
      continue;
    std::string name = includeName(column, record.data(), examined, language);
    // The name is never cut: it is a piece of the statement, with the extension added.
    FUZZ_CHECK(name.size() <= static_cast<size_t>(examined) + extension.size());
    if (!extension.empty() && name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
      name.resize(name.size() - extension.size());
    FUZZ_CHECK(record.substr(static_cast<size_t>(column - 1), static_cast<size_t>(examined - column + 1)).find(name) !=
               std::string_view::npos);
  }
}

void closeOtherViews(FakeDocumentHost& host)
{
  for (int i = 1; i < ViewSlotCount; ++i)
    if (ViewSlots[i].inUse())
      ReleaseView(i, host);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const fs::path folder = scratchFolder();
  static const bool ready = (resetLanguageTables(), resetLayout(), startLayout(800, 600), true);
  (void)ready;
  if (size > 8192)
    return 0;
  FuzzedDataProvider input(data, size);
  const int language = input.ConsumeIntegralInRange<int>(0, 7);
  const bool follow = input.ConsumeBool();
  const uint16_t recordChoice = input.ConsumeIntegral<uint16_t>();
  const int column = input.ConsumeIntegralInRange<int>(1, 260);
  const std::string file = input.ConsumeRemainingBytesAsString();
  FuzzDocument document(reinterpret_cast<const uint8_t*>(file.data()), file.size(), language);
  FUZZ_CHECK(document.ok());
  ViewSlot& slot = document.slot();
  FUZZ_CHECK(slot.setFileName((folder / "main.src").string()));
  checkIncludeStatements(document, language);
  if (slot.recordCount == 0)
    return 0;

  const std::string_view clicked = document.record(recordChoice % slot.recordCount);
  resetIsolatedLabel();
  if (!isolateLabel(clicked.data(), static_cast<int>(clicked.size()), column) || !IsolatedLabel.usable())
    return 0;
  const std::string label(IsolatedLabel.text, static_cast<size_t>(IsolatedLabel.length));
  bool inFile = false;
  for (int32_t index = 0; index < slot.recordCount && !inFile; ++index)
    inFile = holds(document.record(index), label);

  resetUserSettings();
  FakeDocumentHost host;
  for (const bool recorded : {false, true}) {
    if (recorded)
      recordStructure(slot);
    int32_t found = -1;
    const int result = findDefinition(0, found, host);
    FUZZ_CHECK(result == DefinitionFound || result == DefinitionNotFound);
    if (result == DefinitionFound) {
      FUZZ_CHECK(found >= 0 && found < slot.recordCount);
      FUZZ_CHECK(holds(document.record(found), label));
    }
    FUZZ_CHECK(inFile || result == DefinitionNotFound);
    DiscardStructureList(slot);
  }

  if (!follow || !includesStayInside(document, language))
    return 0;
  UserSettings.include = 1;
  const fs::path started = fs::current_path();
  fs::current_path(folder);
  int32_t found = -1;
  const int result = findDefinition(0, found, host);
  fs::current_path(started);
  if (result == DefinitionFound) {
    FUZZ_CHECK(found >= 0 && found < slot.recordCount && holds(document.record(found), label));
  } else if (result == DefinitionInInclude) {
    int windows = 0;
    for (int i = 1; i < ViewSlotCount; ++i) {
      const ViewSlot& view = ViewSlots[i];
      if (!view.inUse())
        continue;
      ++windows;
      const std::optional<RecordPosition> top = LocateRecord(view, view.topRecord - 1);
      FUZZ_CHECK(top && top->record().text() != nullptr);
      FUZZ_CHECK(holds(std::string_view(top->record().text(), static_cast<size_t>(top->record().length())), label));
    }
    FUZZ_CHECK(windows == 1);
  } else {
    FUZZ_CHECK(result == DefinitionNotFound);
    for (int i = 1; i < ViewSlotCount; ++i)
      FUZZ_CHECK(!ViewSlots[i].inUse());
  }
  closeOtherViews(host);
  resetUserSettings();
  return 0;
}
