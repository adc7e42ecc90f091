// A small DOCX made in the test: one paragraph of text in word/document.xml.
#pragma once

#include <zip.h>

#include <string>

namespace quillary::testing {

// Builds the XML around text and writes it as the archive's only entry, replacing any file at
// path. The text goes in unescaped, so it must already be valid as XML content.
inline bool MakeDocxFile(const std::string& path, const std::string& text) {
  static const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:body><w:p><w:r><w:t>";
  const std::string xml = head + text + "</w:t></w:r></w:p></w:body></w:document>";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  // libzip reads xml without copying it, so xml must outlive zip_close.
  zip_source_t* source = zip_source_buffer(archive, xml.data(), xml.size(), 0);
  if (!source || zip_file_add(archive, "word/document.xml", source, 0) < 0) {
    zip_discard(archive);
    return false;
  }
  // The file is written only here, so success is known only now.
  return zip_close(archive) == 0;
}

}  // namespace quillary::testing
