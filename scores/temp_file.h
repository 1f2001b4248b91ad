#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "scores/plain_file.h"

// The temporary file that a save writes beside the score file and renames
// over it once complete, its name, and the removal of those that killed
// saves left behind.
namespace stakko::score_io {

// The folder takes no new file from this player, lets no new file take the
// old one's name, or the new file cannot carry what the old one grants: the
// file itself may still be written in place.
struct FolderRefusesNewFiles {};

// The file system has no room for the new file; written over its own bytes,
// an old file at least as long needs none.
struct NoRoomForNewFile {};

// The new content is written to a file of its own beside the target, so the
// target is replaced only by a complete one. Where the system allows, that
// file has no name until it is complete: a kill while it is written leaves
// nothing. It takes the old file's owner, group, permissions and access list,
// as far as the player may give them. Throws FolderRefusesNewFiles where the
// folder takes no new file, NoRoomForNewFile where the disk is full.
class TempFile {
 public:
  TempFile(const std::filesystem::path& target, const std::optional<Fd>& existing);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void Write(const void* data, std::size_t size);

  // Flushes, closes and puts the file in place of the target.
  void Commit();

 private:
  int CreateNamed(mode_t create_mode);
  void TakeOver(const Fd& existing);
  void LinkIn();

  // Counts the temporary files of this process for as long as one lives.
  struct Alive {
    Alive();
    ~Alive();
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
  };

  Alive alive_;
  std::filesystem::path target_;
  std::filesystem::path path_;  // the temporary file's name, once it has one
  Fd fd_;
};

// A save killed between naming its temporary file and renaming it leaves
// that file; the next save removes it. `locked` tells whether the caller
// holds the write lock.
void RemoveStaleTemporaries(const std::filesystem::path& target, bool locked);

}  // namespace stakko::score_io
