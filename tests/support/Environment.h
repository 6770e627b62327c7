#pragma once
// Setting the program's own environment variables in a test, on either system.

// Sets the variable to the value, or removes it for null.
void SetEnvironmentValue(const char* name, const char* value);
