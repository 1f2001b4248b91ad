/*
 * Overwrites an open file, syncs it to disk and closes it.
 */
#include "scores/in_place_write.h"

#include <unistd.h>

#include <cerrno>

#include "scores/file_errors.h"

namespace stakko::score_io {

void WriteInPlace(Fd file, const void* data, std::size_t size) {
  WriteAll(file, data, size);
  if (::ftruncate(file.get(), static_cast<off_t>(size)) != 0) ThrowForErrno(errno);
  if (::fsync(file.get()) != 0) ThrowForErrno(errno);
  // Closed explicitly because the destructor ignores a close error.
  file.Close();
}

}  // namespace stakko::score_io
