/*
 * Sets a variable over any earlier value; null removes it.
 */
#include "tests/support/Environment.h"

#include <cstdlib>

void SetEnvironmentValue(const char* name, const char* value) {
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}
