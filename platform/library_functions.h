#pragma once

#include <dlfcn.h>

namespace stakko {

// Points `function` at the function of that name in a library opened with
// dlopen; false when the library has none. Each caller's pointer has the
// type of the function it stands for, from the library's header.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace stakko
