// The engine side of the file fields: names derived from the input file, the
// checks made on a new input, and the use of its index file.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace quillary {

// The default concordance file name of an input ("report.txt" gives
// "report.xqv.conc.txt", "README" gives "README.xqv.conc.txt"); also sets
// engine.strInputFileExtension.
std::string DeriveConcordanceFileName(Engine& engine, const std::string& inputFile);

// Our own output files, refused as input (the suffix test ignores case).
bool IsConcordanceFileName(const std::string& file);
bool IsIndexFileName(const std::string& file);

// True when the input exists and is not empty; reports otherwise (no message
// during start-up for a missing file) and shows the input's size.
bool CheckInputFile(Engine& engine, const std::string& file);

// Offers the index file of the input; when one is loaded, reads and prepares
// the text without scanning it.
void TryUseIndexFile(Engine& engine);

// Empties the output box for a new input.
void ClearOutputForNewInput(Engine& engine);

}  // namespace quillary
