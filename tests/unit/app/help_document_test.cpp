/*
 * Checks the help lookup in two halves: splitting a colon-separated path into an ordered folder
 * list, then probing such a list on disk, where order decides which copy is returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/help_document.h"

namespace {

namespace fs = std::filesystem;

TEST(HelpDocument, SearchFoldersComeFromTheHelpPathThenTheProgramFolder)
{
  using Folders = std::vector<std::string>;
  EXPECT_EQ(helpSearchFolders("/a:/b", "/prog"), (Folders{"/a", "/b", "/prog"}));
  // Empty parts between colons are dropped, and an empty program folder adds no entry, so "::/a:"
  // yields just "/a".
  EXPECT_EQ(helpSearchFolders("::/a:", ""), (Folders{"/a"}));
  EXPECT_EQ(helpSearchFolders(nullptr, "/prog"), (Folders{"/prog"}));
  EXPECT_EQ(helpSearchFolders("", ""), Folders{});
}

TEST(HelpDocument, FirstFolderHoldingTheDocumentWins)
{
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("tavix-help-" + std::to_string(::getpid()));
  // Process ids get reused, so a leftover tree could otherwise put a document in "empty".
  fs::remove_all(root);
  fs::create_directories(root / "empty");
  fs::create_directories(root / "first");
  fs::create_directories(root / "second");
  // A folder named like the document is not the document.
  fs::create_directories(root / "dir" / HelpDocumentName);
  std::ofstream(root / "first" / HelpDocumentName) << "<p>1</p>";
  std::ofstream(root / "second" / HelpDocumentName) << "<p>2</p>";

  EXPECT_EQ(findHelpDocument({(root / "empty").string(), (root / "dir").string(), (root / "first").string(),
                              (root / "second").string()}),
            (root / "first" / HelpDocumentName).string());
  // A trailing slash must not end up doubled in the returned path.
  EXPECT_EQ(findHelpDocument({(root / "second").string() + "/"}), (root / "second" / HelpDocumentName).string());
  EXPECT_FALSE(findHelpDocument({(root / "empty").string(), (root / "dir").string(), "/nowhere"}));
  EXPECT_FALSE(findHelpDocument({}));
  // The name the error message gives, in capitals, is found too.
  fs::create_directories(root / "capitals");
  std::ofstream(root / "capitals" / "TAVIX.HLP") << "<p>3</p>";
  EXPECT_EQ(findHelpDocument({(root / "empty").string(), (root / "capitals").string()}),
            (root / "capitals" / "TAVIX.HLP").string());
  // EXPECT failures do not return early, so this removal still runs after one.
  fs::remove_all(root);
}

} // namespace
