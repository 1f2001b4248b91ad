/*
 * Opens libjpeg at run time and fills the table of its functions, all or nothing: the handle stays
 * set only when every name was found, and the destructor unloads the library again.
 */
#include "resource_access/jpeg_library.h"

#include <dlfcn.h>

#include "platform/library_functions.h"

namespace stakko {
namespace {

// The library whose header this is built against: the version in the name
// is the version of the interface.
static_assert(JPEG_LIB_VERSION == 62, "the library's file name below names version 62");
constexpr char kLibraryName[] = "libjpeg.so.62";

bool ResolveAll(void* library, JpegFunctions& f) {
  // Stops at the first name that fails, so the entries after it keep their null from the table's
  // initialisation.
  return Resolve(library, "jpeg_std_error", f.std_error) &&
         Resolve(library, "jpeg_CreateDecompress", f.CreateDecompress) &&
         Resolve(library, "jpeg_destroy_decompress", f.destroy_decompress) &&
         Resolve(library, "jpeg_mem_src", f.mem_src) &&
         Resolve(library, "jpeg_read_header", f.read_header) &&
         Resolve(library, "jpeg_start_decompress", f.start_decompress) &&
         Resolve(library, "jpeg_read_scanlines", f.read_scanlines) &&
         Resolve(library, "jpeg_finish_decompress", f.finish_decompress);
}

}  // namespace

JpegLibrary::JpegLibrary() {
  handle_ = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle_ != nullptr && !ResolveAll(handle_, functions_)) {
    dlclose(handle_);
    handle_ = nullptr;
  }
}

JpegLibrary::~JpegLibrary() {
  // Pointers copied from the table must not be called after this, as their code may be unmapped.
  if (handle_ != nullptr) dlclose(handle_);
}

}  // namespace stakko
