// The concordance and search-results files: the header, the streamed listing
// behind it, the overwrite question and the messages; and the small file texts
// the header and the size labels use (date stamp, file-size text, digest).
#pragma once

#include <string>

#include "engine/Engine.h"
#include "output/Md5.h"

namespace quillary {

class ListingSink;

// Chooses the file the coming listing is written to (create mode: the
// concordance file unless output is disabled; search mode: txbFile(1), trimmed)
// and opens it with its header, so that the listing streams in behind it.
// Nothing is opened when no file is to be written.
void StartOutputFile(Engine& engine, ListingSink& sink);

// Finishes the file of the listing: asks before overwriting (when the warning
// is on), stamps the creation line with the present time and puts the file in
// place. True when written, when nothing had to be written or the user
// declined; false after a write error ("File output error" shown), the old
// file then being left whole.
bool WriteOutputFile(Engine& engine);

// "2024-03-09 14:05" (local time); with seconds "14:05:59"; with timeFirst
// "14:05 on 2024-03-09".
std::string DateTimeStamp(bool timeFirst, bool seconds);

// Trims the spaces around txbFile(field) in place (telling the window when it
// changed) and returns it.
const std::string& TrimFileField(Engine& engine, int field);

// FormatFileSize of an existing file; "" for an empty name or a missing file.
std::string FileSizeText(const std::string& path);

}  // namespace quillary
