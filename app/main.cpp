#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/App.h"

int main(int argc, char** argv) {
  engine::AppOptions options;
  std::string error;
  if (!engine::AppOptions::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "neatly: %s\n%s\n", error.c_str(), engine::AppOptions::Usage());
    return 2;
  }
  return engine::App::Run(options);
}
