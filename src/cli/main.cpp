// quillary-cli: the concordance and search runs of the desktop program, headless.
#include "cli/Cli.h"

int main(int argc, char* argv[]) {
  return quillary::cli::Main(argc, argv);
}
