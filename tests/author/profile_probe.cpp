// Prints one value of a profile file as our reader reads it, the way Windows reads
// autorun.inf: profile_probe FILE SECTION KEY. "<missing>" when there is none.
#include <cstdio>

#include "platform/system/IniFile.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const TIniFile ini(argv[1]);
  const std::string missing = "<missing>";
  std::printf("%s\n", ini.ReadString(argv[2], argv[3], missing).c_str());
  return 0;
}
