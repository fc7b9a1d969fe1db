#pragma once
// The temporary file a new version of a file is written to before it takes the file's name.
// Its name tells whose it is: `.NAME.tavix-PID-XXXXXX` beside NAME, so that one left by a
// process that was killed mid-write is known for ours and removed the next time NAME is written,
// and one that another running Tavix is still writing is left alone.

#include <string>

// Removes the temporaries of `target` that no living process is writing any more, then makes a
// new one beside `target`, open for writing. Returns its descriptor and sets `name`; -1 with
// errno set when none can be made (a folder that takes no new file gives EACCES).
int openTemporaryBeside(const std::string& target, std::string* name);

// Whether `entry`, a name in the folder of a file called `base`, is one of that file's
// temporaries, and the process that made it (`pid`).
bool isTemporaryOf(const std::string& entry, const std::string& base, long* pid);
