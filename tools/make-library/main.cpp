/*
 * Forwards the arguments after the program name to runMakeLibrary and returns its result as the
 * exit status.
 */
#include <string_view>
#include <vector>

#include "tools/make-library/MakeLibrary.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return orvane::tools::runMakeLibrary(arguments);
}
