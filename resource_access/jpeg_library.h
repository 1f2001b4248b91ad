#pragma once

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

// libjpeg-turbo is opened with dlopen for each picture and closed after it,
// not linked: the pictures are decoded at a few moments only (the splash at
// start, the chooser and the high scores while they show, a new game), and a
// linked library would keep its code in memory for the whole run. The header
// still gives the types, and each pointer below has the type of the function
// it stands for.
namespace stakko {

struct JpegFunctions {
  decltype(&::jpeg_std_error) std_error;
  decltype(&::jpeg_CreateDecompress) CreateDecompress;
  decltype(&::jpeg_destroy_decompress) destroy_decompress;
  decltype(&::jpeg_mem_src) mem_src;
  decltype(&::jpeg_read_header) read_header;
  decltype(&::jpeg_start_decompress) start_decompress;
  decltype(&::jpeg_read_scanlines) read_scanlines;
  decltype(&::jpeg_finish_decompress) finish_decompress;
};

// The system's libjpeg, open while this lives, with every function of the
// table resolved; not open when the library or a function is missing.
class JpegLibrary {
 public:
  JpegLibrary();
  ~JpegLibrary();
  JpegLibrary(const JpegLibrary&) = delete;
  JpegLibrary& operator=(const JpegLibrary&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  // Only while open.
  const JpegFunctions& operator*() const { return functions_; }
  const JpegFunctions* operator->() const { return &functions_; }

 private:
  void* handle_ = nullptr;
  JpegFunctions functions_{};
};

}  // namespace stakko
