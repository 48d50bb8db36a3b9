/*
 * Turns the command line into a process exit code: 0 for help, 2 for a bad command line, 1 for a
 * standard exception that escapes the app, and otherwise whatever the app's run returns.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "content/Game.h"

int main(int argc, char** argv) {
  wb::Product::Set(wb::GameProduct());
  std::vector<std::string> args(argv + 1, argv + argc);
  wb::AppOptions options;
  std::string error;
  switch (wb::ParseCommandLine(args, options, error)) {
    case wb::ParseOutcome::Help: std::fputs(wb::Usage(), stdout); return 0;
    case wb::ParseOutcome::Error: std::fprintf(stderr, "wardlebow: %s\nTry 'wardlebow --help'.\n", error.c_str()); return 2;
    // The one case that goes on to the app.
    case wb::ParseOutcome::Run: break;
  }
  try {
    return wb::App(std::move(options)).Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wardlebow: %s\n", e.what());
    return 1;
  }
}
