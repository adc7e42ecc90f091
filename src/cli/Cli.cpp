// The command-line front end. Its options are one table, which also makes --help.
#include "cli/Cli.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Version.h"

namespace quillary::cli {
namespace {

struct Option {
  const char* shortName;
  const char* longName;
  const char* argument;
  const char* help;
};

const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"-h", "--help", nullptr, "show this help and exit"},
      {nullptr, "--version", nullptr, "show the version and exit"},
  };
  return options;
}

void PrintHelp() {
  std::printf("Usage: quillary-cli [options] INPUT\n"
              "Makes the keyword-in-context concordance of a document.\n\nOptions:\n");
  for (const auto& o : Options()) {
    std::string names = o.shortName ? std::string(o.shortName) + ", " : "    ";
    names += o.longName;
    if (o.argument) names += std::string(" ") + o.argument;
    std::printf("  %-26s %s\n", names.c_str(), o.help);
  }
}

}  // namespace

int Main(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      PrintHelp();
      return kExitOk;
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::printf("quillary-cli %s\n", QUILLARY_VERSION_STRING);
      return kExitOk;
    }
  }
  std::fprintf(stderr, "quillary-cli: making concordances is not available in this build yet\n"
                       "Try 'quillary-cli --help'.\n");
  return kExitUsage;
}

}  // namespace quillary::cli
