// Reading the input file of a run into the prepared text and scanning it.
#pragma once

#include "engine/Engine.h"

namespace quillary {

// Screens, reads, prepares and scans the input (txbFile[0]). False when it
// could not be read, the user cancelled, or stopped while it was read.
bool ReadInputFile(Engine& engine, bool& utf8);

// Reads the input's text into strLine: DOCX through extraction, otherwise
// after the UTF-8 / ANSI check. False on refusal, failure or cancel.
bool ReadInputText(Engine& engine, bool& utf8);

// Screening in asking mode and the "UTF-8 or ANSI file?" question.
bool ConfirmEncoding(Engine& engine, bool& utf8);

// The window as it is while a text file is read, its screening included: the
// run button stops the reading, the other controls are disabled, and the long
// passes yield (blnReadingFile).
void BeginReadingTextFile(Engine& engine);

// Reads a plain-text or HTML file into strLine.
bool ReadTextFile(Engine& engine, bool utf8);

// Extracts the text of a DOCX input into strLine.
bool ReadDocxInput(Engine& engine);

// The preparation after reading: HTML markup, compaction, the enclosing spaces,
// strLine1 and lower case. False when an HTML document has no head section.
// Leaves both empty for a document without text, and strLine empty for a
// text that workers will scan (they lower-case it). With keepPositionWidth
// (an index file supplied the word table and its position width) only
// strLine1 is made: there is nothing to scan.
bool PrepareInputText(Engine& engine, bool keepPositionWidth = false);

}  // namespace quillary
