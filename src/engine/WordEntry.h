// One entry of the word table: a distinct word and every occurrence of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillary {

struct WordEntry {
  std::string strWord;  // as in the lower-cased prepared text, accents kept
  std::string
      strSortKey;  // LowerCaseAccented(FoldAccents(strWord)); empty when loaded from an index
  int32_t lngFrequency = 0;        // number of occurrences
  int32_t lngFrequencyRank = 0;    // 1 = most frequent; 0 when not listed
  int32_t lngNextByFrequency = 0;  // next entry in frequency order; 0 for the last / unlisted
  bool blnIncluded = true;         // listed by this run
  // 1-based positions in strLine/strLine1, in text order. The index file keeps
  // them in the fixed-width strPositions form; in memory they are integers.
  std::vector<int32_t> positions;
};

}  // namespace quillary
