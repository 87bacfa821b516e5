#include "platform/print/print_libraries.h"

#include <dlfcn.h>

#include <mutex>

namespace print {

namespace {

// The library by its file name (the major version the headers were written for), or nullptr.
void* OpenLibrary(const char* file) {
  return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

// Fills the field with the library's call of that name; false when the library lacks it.
template <typename Call>
bool Find(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  return call != nullptr;
}

}  // namespace

#define PRINT_FIND_CALL(name) found = Find(library, #name, calls.name) && found

const CupsLibrary* Cups() {
  static std::once_flag once;
  static CupsLibrary calls;
  static bool loaded = false;
  std::call_once(once, [] {
    void* library = OpenLibrary("libcups.so.2");
    bool found = library != nullptr;
    if (found) {
      PRINT_CUPS_CALLS(PRINT_FIND_CALL)
    }
    loaded = found;
  });
  return loaded ? &calls : nullptr;
}

const CairoLibrary* Cairo() {
  static std::once_flag once;
  static CairoLibrary calls;
  static bool loaded = false;
  std::call_once(once, [] {
    void* library = OpenLibrary("libcairo.so.2");
    bool found = library != nullptr;
    if (found) {
      PRINT_CAIRO_CALLS(PRINT_FIND_CALL)
    }
    library = OpenLibrary("libfreetype.so.6");
    found = found && library != nullptr;
    if (found) {
      PRINT_FREETYPE_CALLS(PRINT_FIND_CALL)
    }
    loaded = found;
  });
  return loaded ? &calls : nullptr;
}

#undef PRINT_FIND_CALL

}  // namespace print
