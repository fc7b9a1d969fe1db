#pragma once
// Where a write to a path lands: the file a symbolic link leads to, so that replacing the file
// keeps the link, even when the file it names is not there (deleted since it was opened).

#include <optional>
#include <string>

// The path of the file `path` stands for once every link on the way is followed; `path` itself
// when it is no link. Nothing when the links go round in a circle.
std::optional<std::string> linkTarget(const std::string& path);

// The folder part of `path`: "." when it has none, "/" for a file at the root.
std::string folderOf(const std::string& path);
