// quillary-cli: the concordance and search runs of the desktop program, headless.
#include "cli/Cli.h"
#include "platform/Memory.h"

int main(int argc, char* argv[]) {
  quillary::KeepLargeBlocksOutOfTheHeap();
  return quillary::cli::Main(argc, argv);
}
