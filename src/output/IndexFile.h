// The index file: the word table of one input file, stored beside it as zstd
// frames of whole lines of the index text, so that a later run on the unchanged input
// can take the table instead of scanning the text again.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"

namespace quillary {

class IndexTableLoad;  // output/IndexLoad.h

// The index file of an input: everything after the last "." of the file's
// name replaced by "xqv.ndx", or ".xqv.ndx" appended when the name has no "."
// (a folder's "." does not count); "" for "".
std::string IndexFileNameFor(const std::string& inputPath);

// Trims txbFile(0) in place and derives strIndexFile from it; an empty input
// also clears blnIndexFileInUse.
void SetIndexFileName(Engine& engine);

// Writes the index of the present word table (atomically, into a regular
// file only). Any failure ends it silently with no index written, its reason
// kept in strIndexFileWriteError; success sets blnIndexFileInUse.
void WriteIndexFile(Engine& engine);

// Checks the index file of the input against the input's digest (a stale one
// is reported and deleted), offers it, and on Yes loads it into the word
// table (blnIndexFileInUse, blnWordsGot, ShowIndexFileMode(true)). A damaged
// file ends it silently; after Yes the table is then left empty.
void LoadIndexFile(Engine& engine);

// LoadIndexFile in two steps, so that the window's thread can read the input
// while the workers parse the table: Begin checks and offers the file (its
// parse already started) and gives the load on Yes, else null; End waits
// for it, serving the window, installs the table as LoadIndexFile does and
// gives the fingerprint of the prepared text it was made from ("" when the
// file has none, as an earlier build's).
std::unique_ptr<IndexTableLoad> BeginIndexFileLoad(Engine& engine);
std::string EndIndexFileLoad(Engine& engine, std::unique_ptr<IndexTableLoad> load);

// Deletes the file if there is one; failures are ignored.
void RemoveFile(const std::string& path);
// path followed by the smallest number from 1 on that names no file.
std::string MakeUniqueFileName(const std::string& path);

}  // namespace quillary
