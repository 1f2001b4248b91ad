#pragma once

#include <cstddef>
#include <filesystem>

#include "scores/file_errors.h"
#include "scores/folder_lock.h"
#include "scores/plain_file.h"

// How the score file is saved: where its links point, under the lock that
// every copy takes (folder_lock.h), through a temporary file that no kill
// can leave behind for long (temp_file.h), or in place where no new file can
// take its name (in_place_write.h). Every failure raises ScoreFileError with
// the player's text (file_errors.h).
namespace stakko::score_io {

// Replaces the content of `target` (no link) with `size` bytes, under the
// caller's WriteLock. The bytes reach the name only when complete; the new
// file keeps the old one's owner, group and permissions (a new one follows
// the umask); a target that is no plain file is refused. Where the folder
// takes no new file but the file itself may be written, the bytes are
// written into it in place. Temporary files that killed saves left beside
// the target are removed.
void ReplaceContent(const std::filesystem::path& target, const void* data, std::size_t size,
                    const WriteLock& lock);

// The game once locked "<file>.lock" beside the score file, and left it
// there. An empty one beside `file` (as named, not followed) is removed;
// anything else of that name stays.
void RemoveOldLockFile(const std::filesystem::path& file);

}  // namespace stakko::score_io
