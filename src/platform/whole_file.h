// Files that appear under their name only when whole: each is written under a
// hidden name beside it (".NAME.part"), which also reserves the name while
// the file is written, and renamed into place without replacing anything.
#pragma once

#include <string>

namespace platform {

// The name `path` is written under until it is whole: ".NAME.part" in the
// same folder.
std::string PartName(const std::string& path);

// Reserves `path` for a file to be written: its part file is created
// exclusively and `path` itself must not exist. The part file open for
// writing, or -1 with errno (EEXIST when the name is taken either way).
int ReserveName(const std::string& path);

// Gives the part file of `path` its name, unless something has that name
// already: 0, or the errno (EEXIST when the name is taken; the part file is
// then left as it is). Where the file system refuses a rename that replaces
// nothing, a hard link and an unlink do the same; where it has no hard links
// either, a plain rename, which the reservation keeps from meeting a file of
// another writer of the suite.
int PublishNoReplace(const std::string& path);

}  // namespace platform
