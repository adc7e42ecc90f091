// quillary-cli and the files of a run: an output that is the input, or a
// word list, under any spelling or link, is refused with exit 1 and the
// files stay whole; links at the output; the index file's name and its write
// failures; refusals under --use-index; several runs at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::CliRun;
using testing::ReadFileBytes;
using testing::RunCliIn;
using testing::TempDir;
namespace fs = std::filesystem;

// Runs the command-line program in a temporary folder, then judges it by its exit status, its
// stderr and the state of the files it leaves. Several tests go through a table of cases with one
// loop body. Where a table shares one folder, a case relies on the earlier ones having left the
// inputs as they were, so the checks after a run also guard the cases that follow. The failed
// index writes get a new folder per case, because their fixtures compete for one name.
const std::string kHillText = "on the hill\r\nthe old house stood\r\n";

// Uses lstat, so a link that points to a pipe gives false, as does a path that cannot be examined.
// The test can thus tell a pipe left in place from one replaced by a regular file.
bool IsFifo(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST(CliFiles, AnOutputThatIsAFileTheRunReadsIsRefusedUnderAnyName) {
  TempDir dir;
  dir.Write("in.txt", kHillText);
  dir.Write("notes.txt", kHillText);
  dir.Write("sw.txt", "the\r\n");
  dir.Write("kw.txt", "hill\r\n");
  fs::create_directory(dir.File("sub"));
  fs::create_symlink("in.txt", dir.File("link.txt"));
  // A hard link has no target path to resolve: hard.txt and in.txt are equal names of one file, so
  // comparing paths, even resolved ones, would not show that they are the same.
  fs::create_hard_link(dir.File("in.txt"), dir.File("hard.txt"));
  fs::create_symlink("sw.txt", dir.File("swlink"));
  fs::create_symlink("notes.txt", dir.File("notes.xqv.ndx"));  // the index name, at the input
  // This link dangles, so the clash between output and index has to be noticed while neither name
  // leads to an existing file.
  fs::create_symlink("in.xqv.ndx", dir.File("ndxlink"));       // the index not made yet
  const std::string concordance =
      "Create concordance: " +
      std::string("The concordance file cannot be the same as the input file.");
  struct Case {
    std::string folder, args, message;
  };
  // The folder is the working directory of the run, so the same words can name different files: -o
  // in.txt from sub is sub/in.txt, while ../link.txt leads to the in.txt above it.
  const Case cases[] = {
      {".", "-o ./in.txt in.txt", concordance},
      {".", "-o sub/../in.txt in.txt", concordance},
      {"sub", "-o ../in.txt ../in.txt", concordance},
      {"sub", "-o in.txt ../link.txt", ""},  // another file: written (sub/in.txt)
      {".", "-o link.txt in.txt", concordance},
      {".", "-o hard.txt in.txt", concordance},
      {".", "-o in.txt link.txt", concordance},
      {".", "--search hill -o ./in.txt in.txt",
       "Quillary: The search results file cannot be the same as the input file."},
      {".", "--search hill -o hard.txt link.txt",
       "Quillary: The search results file cannot be the same as the input file."},
      {".", "--index notes.txt", "Quillary: The index file cannot be the same as the input file."},
      {".", "--index -o ndxlink in.txt",
       "Quillary: The concordance file cannot be the same as the index file."},
      {".", "--stop-words sw.txt -o ./sw.txt in.txt",
       "Quillary: The concordance file cannot be the same as the stop-words file."},
      {".", "--stop-words sw.txt -o swlink in.txt",
       "Quillary: The concordance file cannot be the same as the stop-words file."},
      {".", "--stop-words sw.txt --search hill -o swlink in.txt",
       "Quillary: The search results file cannot be the same as the stop-words file."},
      {".", "--keywords-file kw.txt --search old -o ./kw.txt in.txt",
       "Quillary: The search results file cannot be the same as the keywords file."},
  };
  for (const Case& c : cases) {
    // The options of the case follow --stop-words none, and the stop-words cases expect their own
    // later --stop-words sw.txt to be the one in force.
    CliRun r = RunCliIn(dir.File(c.folder), "-q --stop-words none " + c.args);
    if (c.message.empty()) {
      EXPECT_EQ(r.exitCode, 0) << c.args << "\n" << r.err;
      continue;
    }
    EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message + "\n"), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.find("written"), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(ReadFileBytes(dir.File("in.txt")), kHillText) << c.args;
    EXPECT_EQ(ReadFileBytes(dir.File("notes.txt")), kHillText) << c.args;
    EXPECT_EQ(ReadFileBytes(dir.File("sw.txt")), "the\r\n") << c.args;
    EXPECT_EQ(ReadFileBytes(dir.File("kw.txt")), "hill\r\n") << c.args;
    // is_symlink looks at the link itself. A run that replaced a link by a regular file would
    // leave in.txt and sw.txt intact and still be caught here.
    EXPECT_TRUE(fs::is_symlink(dir.File("link.txt")) && fs::is_symlink(dir.File("swlink")));
    EXPECT_FALSE(fs::exists(dir.File("in.xqv.ndx"))) << c.args;
  }
}

TEST(CliFiles, LinksAtTheOutputAreWrittenThroughOrRefused) {
  TempDir dir;
  dir.Write("in.txt", kHillText);
  dir.Write("real.txt", "old");
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  fs::create_directory(dir.File("folder"));
  fs::create_symlink("real.txt", dir.File("to-file"));
  fs::create_symlink("pipe", dir.File("to-pipe"));
  fs::create_symlink("folder", dir.File("to-folder"));
  struct Case {
    std::string output;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"to-file", 0, "Concordance file written: to-file\n"},
      {"to-pipe", 1,
       "File output error: Error 1: The file is a link to a device or pipe: it is not written "
       "through.\n"},
      {"to-folder", 1, "File output error: Error 21: Is a directory\n"},
  };
  for (const Case& c : cases) {
    CliRun r = RunCliIn(dir.Path(), "-q --stop-words none -o " + c.output + " in.txt");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.output << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.output << "\n" << r.err;
    // Holds for the successful case too: the new text goes into real.txt, and to-file is not
    // replaced by a regular file of its own.
    EXPECT_TRUE(fs::is_symlink(dir.File(c.output))) << c.output;
  }
  // rfind with position 0 can match only at the start, so this is a prefix test: the old content
  // is gone and the new listing begins the file.
  EXPECT_EQ(ReadFileBytes(dir.File("real.txt")).rfind("Input file: in.txt\r\n", 0), 0u);
  EXPECT_TRUE(IsFifo(dir.File("pipe")));
  // An output written into the folder under some other name, such as a temporary file, would show
  // here.
  EXPECT_TRUE(fs::is_empty(dir.File("folder")));
}

// The concordance is written and stays; the index that could not be is
// reported as a write failure and the run fails. A FIFO at the index name
// is refused at once, never waited on.
TEST(CliFiles, AFailedIndexWriteSaysWhyAndExitsOneKeepingTheConcordance) {
  struct Case {
    std::string what, message;
  };
  const Case cases[] = {
      {"fifo", "File output error: Error 22: An index file can only be a regular file.\n"},
      {"folder", "File output error: Error 21: Is a directory\n"},
      {"link to fifo",
       "File output error: Error 1: The file is a link to a device or pipe: it is not written "
       "through.\n"},
  };
  for (const Case& c : cases) {
    // The three obstacles take the same name, in.xqv.ndx, hence a new folder for each.
    TempDir dir;
    dir.Write("in.txt", kHillText);
    const std::string index = dir.File("in.xqv.ndx");
    if (c.what == "fifo") ::mkfifo(index.c_str(), 0600);
    if (c.what == "folder") fs::create_directory(index);
    if (c.what == "link to fifo") {
      ::mkfifo(dir.File("pipe").c_str(), 0600);
      fs::create_symlink("pipe", index);
    }
    CliRun r = RunCliIn(dir.Path(), "-q --stop-words none --index in.txt");
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.err;
    // Both messages are searched as one string, which fixes their order and lets nothing come
    // between them.
    EXPECT_NE(r.err.find("Concordance file written: in.xqv.conc.txt\n" + c.message),
              std::string::npos)
        << c.what << "\n"
        << r.err;
    EXPECT_EQ(ReadFileBytes(dir.File("in.xqv.conc.txt")).rfind("Input file: in.txt", 0), 0u);
  }
}

TEST(CliFiles, AnIndexFileNameAsTheOutputIsRefused) {
  TempDir dir;
  dir.Write("in.txt", kHillText);
  // The second name is in capitals and is not the name this input's index would get: the ending
  // alone decides, whatever its case.
  for (const char* args : {"-o in.xqv.ndx in.txt", "-o other.XQV.NDX --index in.txt",
                           "--search hill -o in.xqv.ndx in.txt"}) {
    CliRun r = RunCliIn(dir.Path(), std::string("-q --stop-words none ") + args);
    EXPECT_EQ(r.exitCode, 1) << args;
    EXPECT_EQ(r.err, "Invalid output: An XQV index file name cannot be the output file.\n") << args;
    // A default directory_iterator is the end, so the distance is the number of entries: 1 means
    // in.txt alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << args << ": nothing is written";
  }
}

// Under --use-index every refusal still exits 1 with its message; a run
// that finds nothing is still "No result" with exit 0.
TEST(CliFiles, RefusalsUnderUseIndexExitOne) {
  TempDir dir;
  dir.Write("in.txt", kHillText);
  dir.Write("notes.md", kHillText);
  ASSERT_EQ(RunCliIn(dir.Path(), "-q --stop-words none --index in.txt").exitCode, 0);
  fs::copy_file(dir.File("in.xqv.ndx"), dir.File("notes.xqv.ndx"));  // the same text: it fits
  struct Case {
    std::string args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"--search 'cats, dogs' in.txt", 1, "inadmissable character: ,"},
      {"-o ./in.txt in.txt", 1, "The concordance file cannot be the same as the input file."},
      {"--search hill -o in.txt in.txt", 1,
       "The search results file cannot be the same as the input file."},
      {"notes.md", 1, "This program acts only on text files,\nWord DOCX files and HTML files."},
      {"--search 'zebra' in.txt", 0, "No result"},
  };
  for (const Case& c : cases) {
    CliRun r = RunCliIn(dir.Path(), "-q --stop-words none --use-index " + c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    // Shows that the refusal came with the index taken up, not from a run that had passed it over.
    EXPECT_NE(r.err.find("(answered Yes)"), std::string::npos) << c.args << ": the index was used";
    if (c.exitCode == 1) {
      EXPECT_EQ(r.err.find("No result"), std::string::npos) << c.args;
    }
  }
  EXPECT_EQ(ReadFileBytes(dir.File("in.txt")), kHillText);
}

// An input without "." in its own name has its index beside it under its own
// name, never the index of a document named like its folder.
TEST(CliFiles, TheIndexNameTakesNoDotOfTheFolder) {
  TempDir dir;
  // my.txt has the index my.xqv.ndx. Cutting my.project/notes at its last dot would leave "my" and
  // lead to that same index.
  dir.Write("my.txt", "a different document\r\n");
  fs::create_directory(dir.File("my.project"));
  dir.Write("my.project/notes", kHillText);
  ASSERT_EQ(RunCliIn(dir.Path(), "-q --stop-words none --index my.txt").exitCode, 0);
  const std::string otherIndex = ReadFileBytes(dir.File("my.xqv.ndx"));
  ASSERT_FALSE(otherIndex.empty());
  CliRun r =
      RunCliIn(dir.Path(), "-q --stop-words none --use-index --search hill my.project/notes");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // hill occurs in notes and not in my.txt, so this heading can come only from the right document.
  EXPECT_NE(r.out.find("[hill 1]"), std::string::npos) << r.out;
  EXPECT_EQ(r.err.find("Bad index file"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFileBytes(dir.File("my.xqv.ndx")), otherIndex);
}

}  // namespace
}  // namespace quillary
