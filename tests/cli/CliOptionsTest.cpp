// Each option of quillary-cli and what it does to the controls and the
// session, seen in the engine after a whole run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "run/SavedState.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using cli::CliOptions;
using testing::ScriptedUi;
using testing::TempDir;

// A UTF-8 text with a hyphenated word, a number and repeated words.
const std::string kText =
    "The well-known caf\xC3\xA9 had 42 cats.\r\nThe cats sat; the cats slept.\r\n";

// Holds the state of one run: the options become the ui's prepared answers, and the engine is
// built on that ui. ui must stay declared before engine, since members are constructed in
// declaration order and the engine's constructor needs a finished ui; ui is also destroyed last.
// The tests read engine after the run to see what the options did.
struct Session {
  explicit Session(const CliOptions& options) : ui(cli::AnswersFor(options), false), engine(ui) {}
  cli::CliUi ui;
  Engine engine;
};

struct Ran {
  int exitCode;
  std::string err;
};

// Captures stderr around the run alone. The code is saved first, then GetCapturedStderr ends the
// capture and yields the text; googletest permits one stderr capture at a time, so a start without
// this end would break the next call.
Ran RunWith(Engine& engine, cli::CliUi& ui, const CliOptions& options) {
  ::testing::internal::CaptureStderr();
  int code = cli::RunSession(engine, ui, options);
  return {code, ::testing::internal::GetCapturedStderr()};
}

// A refused command line fails the test here but does not stop it, because ASSERT macros need a
// void function. The caller then goes on with whatever options were filled in.
CliOptions Parse(std::vector<std::string> args) {
  CliOptions options;
  std::string error;
  EXPECT_TRUE(cli::ParseOptions(args, options, error)) << error;
  return options;
}

// The search resumes one character after the last hit, so overlapping occurrences count: "aa" in
// "aaa" gives 2. An empty part would match at each place, the end included.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct OptionCase {
  const char* name;
  std::vector<std::string> args;  // before the output and input
  std::function<void(const Engine&, const TempDir&)> check;
};

// Takes one option at a time through parsing, the prepared answers and the run, then inspects the
// controls. A case checks what its own option changes; the first row pins the defaults those
// changes are measured against.
TEST(CliOptions, EachOptionSetsItsControl) {
  const std::string data = QUILLARY_BIN_DIR;
  const OptionCase cases[] = {
      {"no option: the defaults",
       {},
       [&](const Engine& e, const TempDir&) {
         const Controls& c = e.controls;
         EXPECT_TRUE(c.optCreate);
         EXPECT_EQ(c.chkAllowWordsWithHyphens, 0);
         EXPECT_EQ(c.chkAllowWordsWithNumerals, 0);
         EXPECT_EQ(c.chkIgnoreInfrequentWords, 0);
         EXPECT_EQ(c.chkIgnoreLists, 0);
         EXPECT_EQ(c.chkUTF8, 1) << "the screening found UTF-8";
         EXPECT_EQ(c.chkFrequencies, 1);
         EXPECT_EQ(c.chkShowLineBreaks, 0);
         EXPECT_EQ(c.chkCreateIndexFile, 0);
         EXPECT_EQ(c.cboWordOrder, 0);
         EXPECT_EQ(c.cboContextSize, 5);
         EXPECT_EQ(e.strStopWordsFile, data + "/stwds_en.txt") << "by the document's language";
       }},
      {"--hyphens",
       {"--hyphens"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.chkAllowWordsWithHyphens, 1); }},
      {"--numerals",
       {"--numerals"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.chkAllowWordsWithNumerals, 1); }},
      {"--min-frequency",
       {"--min-frequency", "4"},
       [](const Engine& e, const TempDir&) {
         // The control holds a place in a list, not the frequency: with the list starting at 2, a
         // threshold of 4 sits at index 4 - 2 = 2. The checkbox is switched on by the same option.
         EXPECT_EQ(e.controls.chkIgnoreInfrequentWords, 1);
         EXPECT_EQ(e.controls.cboThresholdFrequency, 2) << "the list starts at 2";
       }},
      {"--skip-lists",
       {"--skip-lists"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.chkIgnoreLists, 1); }},
      {"--encoding ansi",
       {"--encoding", "ansi"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.chkUTF8, 0); }},
      {"--encoding utf8",
       {"--encoding", "utf8"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.chkUTF8, 1); }},
      {"--order freq",
       {"--order", "freq"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.cboWordOrder, 1); }},
      {"--context",
       {"--context", "2"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.cboContextSize, 2); }},
      {"--line-breaks",
       {"--line-breaks"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.chkShowLineBreaks, 1); }},
      {"--no-frequencies",
       {"--no-frequencies"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.chkFrequencies, 0); }},
      {"--no-overwrite",
       {"--no-overwrite"},
       [](const Engine& e, const TempDir&) { EXPECT_EQ(e.controls.chkWarnOnOverwrite, 1); }},
      {"--stop-words LANG",
       {"--stop-words", "de"},
       [&](const Engine& e, const TempDir&) {
         // The file name shows which list was chosen, the flag below that it was really loaded.
         EXPECT_EQ(e.strStopWordsFile, data + "/stwds_de.txt");
         EXPECT_TRUE(e.blnStopWordsLoaded);
       }},
      {"--stop-words all",
       {"--stop-words", "all"},
       [&](const Engine& e, const TempDir&) {
         EXPECT_EQ(e.strStopWordsFile, data + "/stwds_en_de_es_pt_it_fr.txt");
       }},
      {"--stop-words none",
       {"--stop-words", "none"},
       [](const Engine& e, const TempDir&) {
         EXPECT_FALSE(e.blnStopWordsLoaded);
         EXPECT_EQ(e.controls.txbStopWordsFile, "");
       }},
      {"--index",
       {"--index"},
       [](const Engine& e, const TempDir& dir) {
         EXPECT_EQ(e.controls.chkCreateIndexFile, 1);
         EXPECT_TRUE(std::filesystem::exists(dir.File("cats.xqv.ndx")));
       }},
      {"--search",
       {"--search", "cats"},
       [](const Engine& e, const TempDir&) {
         EXPECT_FALSE(e.controls.optCreate);
         EXPECT_EQ(e.controls.txbExtraKeywords, "cats");
       }},
  };
  for (const OptionCase& c : cases) {
    // Names the case in failures from the lambdas, whose own output does not say which option was
    // running.
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string input = dir.Write("cats.txt", kText);
    std::vector<std::string> args = c.args;
    // The shared arguments come after the case's own, with the input last. out.txt does not exist
    // yet in the new folder, which lets --no-overwrite succeed as well.
    args.insert(args.end(), {"-q", "-o", dir.File("out.txt"), input});
    const CliOptions options = Parse(args);
    Session session(options);
    const Ran ran = RunWith(session.engine, session.ui, options);
    EXPECT_EQ(ran.exitCode, cli::kExitOk) << ran.err;
    c.check(session.engine, dir);
  }
}

TEST(CliOptions, KeywordsFileLoadsItsKeywordsForASearch) {
  TempDir dir;
  const std::string input = dir.Write("cats.txt", kText);
  const std::string keywords = dir.Write("kw.txt", "cats\r\nsat\r\n");
  const CliOptions options =
      Parse({"-q", "--keywords-file", keywords, "-o", dir.File("out.txt"), input});
  Session session(options);
  ASSERT_EQ(RunWith(session.engine, session.ui, options).exitCode, cli::kExitOk);
  // No --search was given: the keywords file alone makes the run a search.
  EXPECT_FALSE(session.engine.controls.optCreate);
  EXPECT_EQ(session.engine.controls.txbFile[kKeywordsFile], keywords);
  EXPECT_TRUE(session.engine.blnSearchWordsLoaded);
  EXPECT_EQ(session.engine.lngNumFileKeywords, 2);
}

TEST(CliOptions, UseIndexTakesTheIndexAnEarlierRunWrote) {
  TempDir dir;
  const std::string input = dir.Write("cats.txt", kText);
  const CliOptions writing = Parse({"-q", "--index", "-o", dir.File("out.txt"), input});
  Session first(writing);
  ASSERT_EQ(RunWith(first.engine, first.ui, writing).exitCode, cli::kExitOk);
  const CliOptions using_ = Parse({"-q", "--use-index", "-o", dir.File("out2.txt"), input});
  // The second engine is built afresh after the first run, so it has to find the index in the file
  // beside cats.txt.
  Session second(using_);
  ASSERT_EQ(RunWith(second.engine, second.ui, using_).exitCode, cli::kExitOk);
  EXPECT_TRUE(second.engine.blnIndexFileInUse);
}

// A settings file sets the controls it holds; the options given beside it
// win, and its stop-words file is kept unless --stop-words says otherwise.
TEST(CliOptions, SettingsFileSetsTheControlsItHolds) {
  TempDir dir;
  const std::string input = dir.Write("cats.txt", kText);
  const std::string settings = dir.File("mine.qst");
  {
    // The settings file is written by SaveState from an engine that never runs, with values that
    // differ from the defaults so that their return can be noticed. An empty string from SaveState
    // means success.
    ScriptedUi ui;
    Engine saved(ui);
    saved.controls.cboContextSize = 2;
    saved.controls.chkAllowWordsWithNumerals = 1;
    saved.strStopWordsFile = std::string(QUILLARY_BIN_DIR) + "/stwds_fr.txt";
    ASSERT_EQ(SaveState(saved, settings), "");
  }
  const CliOptions options =
      Parse({"-q", "--settings", settings, "--order", "freq", "-o", dir.File("out.txt"), input});
  Session session(options);
  const Ran ran = RunWith(session.engine, session.ui, options);
  ASSERT_EQ(ran.exitCode, cli::kExitOk) << ran.err;
  EXPECT_EQ(session.engine.controls.cboContextSize, 2);
  EXPECT_EQ(session.engine.controls.chkAllowWordsWithNumerals, 1);
  EXPECT_EQ(session.engine.controls.cboWordOrder, 1);
  EXPECT_EQ(session.engine.strStopWordsFile, std::string(QUILLARY_BIN_DIR) + "/stwds_fr.txt");
  // One load means that the French list was not preceded or followed by the one for the document's
  // language, which is English here.
  EXPECT_EQ(Count(ran.err, "Stop words loaded"), 1) << ran.err;
}

// However the stop words are chosen, they are loaded once.
TEST(CliOptions, TheStopWordsAreLoadedOnce) {
  // The first element names its type because the loop deduces the list's element type from it; the
  // bare braces after it give nothing to deduce from. It stands for no --stop-words option at all.
  for (const std::vector<std::string>& choice :
       {std::vector<std::string>{}, {"--stop-words", "auto"}, {"--stop-words", "en"}}) {
    TempDir dir;
    const std::string input = dir.Write("cats.txt", kText);
    std::vector<std::string> args = choice;
    args.insert(args.end(), {"-q", "-o", dir.File("out.txt"), input});
    const CliOptions options = Parse(args);
    Session session(options);
    const Ran ran = RunWith(session.engine, session.ui, options);
    ASSERT_EQ(ran.exitCode, cli::kExitOk) << ran.err;
    // A second load could leave the same final state, so the message count is what reveals it.
    EXPECT_EQ(Count(ran.err, "Stop words loaded"), 1) << ran.err;
  }
}

}  // namespace
}  // namespace quillary
