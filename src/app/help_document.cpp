#include "app/help_document.h"

#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> helpSearchFolders(const char* helpPath, const std::string& programDir)
{
  std::vector<std::string> folders;
  if (helpPath != nullptr) {
    std::string path(helpPath);
    size_t start = 0;
    // "/a::/b" yields "/a" and "/b". The last entry has no colon after it, so its end is the
    // text's size and the next start passes it, ending the loop.
    while (start <= path.size()) {
      size_t end = path.find(':', start);
      if (end == std::string::npos)
        end = path.size();
      // An empty entry would mean the current folder; the help is never taken from there.
      if (end > start)
        folders.push_back(path.substr(start, end - start));
      start = end + 1;
    }
  }
  if (!programDir.empty())
    folders.push_back(programDir);
  return folders;
}

std::optional<std::string> findHelpDocument(const std::vector<std::string>& folders)
{
  // The message that asks for the document names it in capitals, so either spelling is taken.
  for (const std::string& folder : folders) {
    if (folder.empty())
      continue;
    for (const char* name : {HelpDocumentName, HelpDocumentCapitalName}) {
      std::string candidate = folder;
      if (candidate.back() != '/')
        candidate += '/';
      candidate += name;
      struct stat info {};
      if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), R_OK) == 0)
        return candidate;
    }
  }
  return std::nullopt;
}
