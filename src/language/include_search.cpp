/*
 * Resolves the name in an include statement to a path on disk, then uses it in two ways. During a
 * definition search it loads the file into a free view slot, runs findDefinition on it, and either
 * keeps that slot as the window or discards it. On a double click it opens the file as an ordinary
 * view. The definition search can come back here for nested includes, so SearchChain, shared by
 * the nested calls, records the files in progress and stops circular includes.
 */
#include "language/include_search.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "document/document_host.h"
#include "document/expand_view.h"
#include "document/include_view.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "language/comment_delimiters.h"
#include "language/definition_search.h"
#include "language/file_type_list.h"
#include "language/include_statement.h"
#include "language/isolated_label.h"
#include "language/text_operations.h"
#include "settings/user_settings.h"

namespace {

// The files from the searched view down to the one being searched. Files that include each
// other would otherwise be loaded again and again, once per free slot at every level.
std::vector<IncludeFile> SearchChain;

// Compares device and inode rather than paths, so a file reached through another path or a link is
// still recognised.
bool onSearchChain(const IncludeFile& file)
{
  for (const IncludeFile& f : SearchChain)
    if (f.device == file.device && f.inode == file.inode)
      return true;
  return false;
}

// Puts the chain back as it was when the search of one level ends, however it ends.
class ChainLevel {
public:
  ChainLevel() : m_size(SearchChain.size()) {}
  // Levels nest, so this only ever shrinks the chain. The outermost call starts at 0 and may add
  // two files; a nested call starts at 2, adds a third and returns to 2, and the outermost then
  // returns to 0.
  ~ChainLevel() { SearchChain.resize(m_size); }
  ChainLevel(const ChainLevel&) = delete;
  ChainLevel& operator=(const ChainLevel&) = delete;

private:
  size_t m_size;
};

bool isRegularFile(const std::string& path)
{
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts, while directories, pipes and
  // devices do not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string inDirectory(std::string_view directory, const std::string& name)
{
  std::string path(directory);
  if (!path.empty() && path.back() != '/')
    path += '/';
  return path + name;
}

// The directories of INCLUDE in their order; ';' separates them as well as ':'.
std::vector<std::string_view> includeDirectories()
{
  // The views point into the environment's own storage, so they hold only while INCLUDE is left
  // unchanged. For "/a:;/b" the empty entry between the separators is dropped, leaving "/a" and
  // "/b".
  std::vector<std::string_view> directories;
  const char* variable = std::getenv("INCLUDE");
  if (variable == nullptr)
    return directories;
  std::string_view rest(variable);
  while (!rest.empty()) {
    const size_t end = rest.find_first_of(":;");
    const std::string_view entry = rest.substr(0, end);
    if (!entry.empty())
      directories.push_back(entry);
    if (end == std::string_view::npos)
      break;
    rest.remove_prefix(end + 1);
  }
  return directories;
}

} // namespace

std::optional<std::string> searchIncludeFile(std::string_view name, std::string_view includingFile)
{
  // stat would stop reading at an embedded NUL and so test a different, shorter name.
  if (name.empty() || name.find('\0') != std::string_view::npos)
    return std::nullopt;
  const std::string wanted(name);
  if (wanted.front() == '/')
    return isRegularFile(wanted) ? std::optional<std::string>(wanted) : std::nullopt;
  // The name is tested relative to the current directory, but returned with that directory in
  // front, so the result does not depend on a later change of directory. If getcwd fails, the
  // relative name is returned.
  if (isRegularFile(wanted)) {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) != nullptr)
      return inDirectory(cwd, wanted);
    return wanted;
  }
  // A file opened by its path finds the files beside it, wherever the program was started.
  const size_t slash = includingFile.rfind('/');
  if (slash != std::string_view::npos) {
    // Taking slash + 1 characters keeps the slash: "src/main.c" gives "src/", and a file directly
    // under the root gives "/".
    const std::string beside = inDirectory(includingFile.substr(0, slash + 1), wanted);
    if (isRegularFile(beside))
      return beside;
  }
  for (std::string_view directory : includeDirectories()) {
    const std::string candidate = inDirectory(directory, wanted);
    if (isRegularFile(candidate))
      return candidate;
  }
  return std::nullopt;
}

int includeExaminedLength(int commentColumn, int length, int language)
{
  if (commentColumn <= 0 || language == LanguagePascal)
    return length;
  // A comment in column 20 leaves 19 characters; one in column 1 leaves 0, which includeStatement
  // answers with 0.
  return commentColumn - 1;
}

int searchInclude(int column, const char* text, int examinedLength, int slotIndex, DocumentHost& host)
{
  const int language = ViewSlots[slotIndex].language;
  const std::string name = includeName(column, text, examinedLength, language);
  if (name.empty())
    return IncludeUnavailable;
  const std::string including(ViewSlots[slotIndex].filePath());
  const std::optional<std::string> path = searchIncludeFile(name, including);
  if (!path)
    return IncludeUnavailable;
  std::optional<IncludeFile> file = openIncludeForReading(*path);
  if (!file)
    return IncludeUnavailable;

  // Must exist before anything is pushed, so that every return below also removes the entries of
  // this level.
  const ChainLevel level;
  // Only the outermost call finds the chain empty; it enters the file being searched, so an
  // include leading back to it is refused.
  if (SearchChain.empty()) {
    if (const std::optional<IncludeFile> searched = identifyFile(including))
      SearchChain.push_back(*searched);
  }
  if (onSearchChain(*file)) {
    ::close(file->descriptor);
    return IncludeUnavailable;
  }
  const std::optional<int> free = firstFreeSlot();
  if (!free) {
    ::close(file->descriptor);
    return IncludeNoFreeSlot;
  }
  if (!loadIncludeDocument(*free, *file, *path, language))
    return IncludeUnavailable;
  // Entered before findDefinition runs, so that includes nested in this file are checked against
  // it.
  SearchChain.push_back(*file);

  int32_t definition = 0;
  const int result = findDefinition(*free, definition, host);
  if (result != DefinitionFound) {
    discardIncludeDocument(*free);
    // DefinitionInInclude means a deeper level already shows the definition in its own slot, so
    // this slot is freed yet success is reported. Any other result counts as a missing label.
    return result == DefinitionInInclude ? IncludeWindowOpened : IncludeLacksLabel;
  }
  std::string title = name;
  title += ExpandTitlePhrase;
  title.append(IsolatedLabel.text, static_cast<size_t>(IsolatedLabel.length));
  if (!showIncludeView(*free, definition + 1, title, host))
    return IncludeUnavailable;
  return IncludeWindowOpened;
}

bool openIncludeFile(int slotIndex, int recordIndex, DocumentHost& host)
{
  const ViewSlot& slot = ViewSlots[slotIndex];
  const std::optional<RecordPosition> position = LocateRecord(slot, recordIndex);
  if (!position || position->record().text() == nullptr)
    return false;
  const char* text = position->record().text();
  int length = position->record().length();
  char expanded[255];
  // Columns found below count in the expanded text, so the statement and its name must both be
  // read from the same buffer.
  if (UserSettings.tab != 0 && length > 0) {
    length = expandTabs(text, length, expanded, sizeof expanded);
    text = expanded;
  }
  const int language = slot.language;
  const int examined = includeExaminedLength(commentStart(text, length, language), length, language);
  const int column = includeStatement(text, examined, language);
  if (column == 0)
    return false;
  const std::string name = includeName(column, text, examined, language);
  // The record is an include statement even without a usable name, so the result is true and
  // nothing is opened.
  if (name.empty())
    return true;
  const std::optional<std::string> path = searchIncludeFile(name, slot.filePath());
  if (!path) {
    host.errorBox("Tavix - can not allocate file !", name);
    return true;
  }
  host.showWaitPointer(true);
  OpenFileView(*path, language, host);
  host.showWaitPointer(false);
  return true;
}
