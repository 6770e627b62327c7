#include <cstdlib>

#include "tests/support/Environment.h"

// The C library's copy, which getenv reads; an empty value removes the variable.
void SetEnvironmentValue(const char* name, const char* value) {
  _putenv_s(name, value ? value : "");
}
