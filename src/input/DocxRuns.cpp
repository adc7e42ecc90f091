// Collecting the text runs of word/document.xml in one forward pass: every
// search position only moves forward, so each look-ahead result is kept until
// the scan passes it and the whole collection stays linear.
#include <cstring>

#include "input/Docx.h"
#include "input/TextOps.h"

namespace quillary {

namespace {

// The next occurrence of a fixed tag at or after a position that never decreases.
class ForwardFinder {
 public:
  ForwardFinder(const std::string& text, const char* tag) : text_(text), tag_(tag) {}
  size_t From(size_t pos) {
    if (!searched_ || (found_ != std::string::npos && found_ < pos)) {
      found_ = text_.find(tag_, pos);
      searched_ = true;
    }
    return found_;  // npos once: none later either
  }

 private:
  const std::string& text_;
  const char* tag_;
  size_t found_ = std::string::npos;
  bool searched_ = false;
};

// Every occurrence of from replaced by the shorter to, left to right, in place.
void ReplaceInPlace(std::string& s, std::string_view from, char to) {
  size_t hit = s.find(from);
  if (hit == std::string::npos) return;
  size_t out = hit;
  for (size_t i = hit; i < s.size();) {
    if (s.compare(i, from.size(), from) == 0) {
      s[out++] = to;
      i += from.size();
    } else {
      s[out++] = s[i++];
    }
  }
  s.resize(out);
}

bool BlanksOnly(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

// The run's text: what follows the opening tag's ">", entities and UTF-8 repaired.
std::string RunText(std::string seg) {
  size_t close = seg.find('>');
  if (close != std::string::npos) seg.erase(0, close + 1);
  if (BlanksOnly(seg)) return " ";
  ReplaceInPlace(seg, "&amp;", '&');
  ReplaceInPlace(seg, "&lt;", '<');
  ReplaceInPlace(seg, "&gt;", '>');
  DecodeUtf8Latin1InPlace(seg);
  return ReplaceUtf8Punctuation(std::move(seg));
}

// True when the stop request ends the collection (asking after ten seconds).
bool StopRequested(DocxContext& context) {
  if (!context.blnStop) return false;
  if (context.lngSecondsElapsed < 10) return true;
  MsgAnswer answer =
      context.ui.MessageBox("Many different words have been found.\r\nDo you really wish to stop?",
                            "Stop", MsgIcon::None, MsgButtons::YesNo);
  if (answer == MsgAnswer::Yes) return true;
  context.blnStop = false;
  return false;
}

void ShowBar(DocxContext& context, const std::string& caption) {
  if (context.showProgressBar) {
    context.showProgressBar(caption);
    return;
  }
  context.ui.SetProgressLabelStyle(ProgressLabelStyle::Bar);
  context.ui.SetLabelCaption(Label::TotalNumOccurrences, caption);
  context.ui.Repaint();
}

int64_t BarSteps(int64_t pos, int64_t length) {
  // 37 * pos / length, halves rounded to even.
  int64_t q = 37 * pos / length, r = 37 * pos % length;
  if (2 * r > length || (2 * r == length && q % 2 == 1)) ++q;
  return q;
}

}  // namespace

std::string DocxProgressBarText(int64_t pos, int64_t length) {
  int64_t k = BarSteps(pos, length);
  if (k == 0) return "[>" + std::string(37, ' ') + "]";
  return "[" + std::string(static_cast<size_t>(k - 1), '-') + ">" +
         std::string(static_cast<size_t>(std::max<int64_t>(0, 37 - k)), ' ') + "]";
}

int CollectTextRuns(DocxContext& context, const std::string& xml, int64_t start,
                    std::vector<std::string>& runs, int64_t& runningLength) {
  runs.clear();
  runningLength = 0;
  const size_t n = xml.size();
  const bool showProgress = n > 1000000;
  ForwardFinder runStart(xml, "<w:t"), runEnd(xml, "</w:t>"), nextRun(xml, "<w:t"),
      lineBreak(xml, "<w:br/>"), paragraphEnd(xml, "</w:p>");
  int64_t lastSteps = -1;
  size_t pos = start > 0 ? static_cast<size_t>(start - 1) : 0;
  size_t nextYield = pos + kYieldBytes;
  while (pos < n) {
    if (context.yield && pos >= nextYield) {
      context.yield();
      nextYield = pos + kYieldBytes;
    }
    size_t a = runStart.From(pos);
    if (a == std::string::npos || StopRequested(context)) break;
    size_t b = runEnd.From(pos);
    if (b == std::string::npos || b < a) break;
    if (a + 4 < n && xml[a + 4] != ' ' && xml[a + 4] != '>') {
      pos = a + 4;  // <w:tab/>, <w:tbl>, ...: not a run
      continue;
    }
    if (b <= a + 4) {
      pos = b + 6;
      continue;
    }
    std::string seg = xml.substr(a + 4, b - (a + 4));
    size_t following = nextRun.From(b + 6);
    if (following != std::string::npos) {
      size_t br = lineBreak.From(b + 6), p = paragraphEnd.From(b + 6);
      if ((br != std::string::npos && br < following) || (p != std::string::npos && p < following))
        seg += ' ';
    }
    runs.push_back(RunText(std::move(seg)));
    runningLength += static_cast<int64_t>(runs.back().size());
    if (showProgress) {
      int64_t steps = BarSteps(static_cast<int64_t>(pos) + 1, static_cast<int64_t>(n));
      if (steps != lastSteps)
        ShowBar(context,
                DocxProgressBarText(static_cast<int64_t>(pos) + 1, static_cast<int64_t>(n)));
      lastSteps = steps;
    }
    pos = b + 6;
  }
  return static_cast<int>(runs.size());
}

}  // namespace quillary
