// A native program for the tests of opening files: it leaves "<its path>.ran" holding the
// number of arguments it was given, so a test sees that it started, under which name and
// with what.
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  std::ofstream(std::string(argv[0]) + ".ran") << argc - 1;
  return 0;
}
