#pragma once
// Finding the help document "Tavix.HLP": on the folders of the HELP path, then beside the program.

#include <optional>
#include <string>
#include <vector>

constexpr const char* HelpDocumentName = "Tavix.HLP";
constexpr const char* HelpDocumentCapitalName = "TAVIX.HLP";

// The folders to search, in order: each non-empty entry of `helpPath` (colon-separated, as the
// HELP environment variable holds them), then `programDir` unless it is empty.
std::vector<std::string> helpSearchFolders(const char* helpPath, const std::string& programDir);

// The first readable regular file named "Tavix.HLP" or "TAVIX.HLP" in `folders`, or nothing.
std::optional<std::string> findHelpDocument(const std::vector<std::string>& folders);
