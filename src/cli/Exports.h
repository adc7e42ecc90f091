// The exports of quillary-cli (--export, --word-list), written after the run
// from its word table.
#pragma once

#include <cstdio>

#include "cli/CliUi.h"
#include "cli/Options.h"
#include "run/Session.h"

namespace quillary::cli {

// Exports without -o want no listing file: while this lives, the listing the
// run makes goes to /dev/null, and without its lines (context size 0), which
// nobody would read. Restore gives the exports the context size back.
class ListingNowhere {
 public:
  ListingNowhere(Engine& engine, bool wanted);
  ~ListingNowhere();
  void Restore();
  ListingNowhere(const ListingNowhere&) = delete;
  ListingNowhere& operator=(const ListingNowhere&) = delete;

 private:
  Engine& engine_;
  std::FILE* null_ = nullptr;
  int contextSize_ = -1;  // the one asked for, while the run lists without it
};

// Writes the exports the options ask for; kExitOk when all were written,
// kExitRefused (with the error on stderr) when one failed.
int WriteExports(Engine& engine, CliUi& ui, const CliOptions& options);

}  // namespace quillary::cli
