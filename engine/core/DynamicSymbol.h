#pragma once

#include <dlfcn.h>

namespace Quenbrook {

// Looks up one function of a library opened with dlopen; false when the library lacks it.
template <typename Function> bool BindSymbol(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name)); // NOLINT: dlsym's contract
    return function != nullptr;
}

} // namespace Quenbrook
