// Opening files and web pages through the desktop, and the failure messages.
#include <gtest/gtest.h>

#include "shell/OpenWith.h"
#include "support/ScriptedUi.h"

namespace quillary {
namespace {

using testing::ScriptedUi;

// Both flags are true, the setting that says most on a failure, so the empty message list shows
// that success alone keeps it quiet.
TEST(OpenWithAssociatedProgram, SuccessIsSilent) {
  ScriptedUi ui;
  EXPECT_TRUE(OpenWithAssociatedProgram(ui, "/tmp/out.txt", true, true));
  EXPECT_EQ(ui.opened, std::vector<std::string>{"/tmp/out.txt"});
  EXPECT_TRUE(ui.messages.empty());
}

// The third argument turns the error message on, and the last one adds the line about the
// association.
TEST(OpenWithAssociatedProgram, FailureNamesTheFileWithOrWithoutTheAssociationLine) {
  struct Case {
    bool mention;
    std::string text;
  };
  const Case cases[] = {
      {false, "Error when opening file /data/out.xyz."},
      {true,
       "Error when opening file /data/out.xyz.\r\nPerhaps the file extension has no "
       "association."},
  };
  for (const Case& c : cases) {
    // A new ui for each case, as messages add up and exactly one is expected. That count is an
    // ASSERT because Last() needs a message to return.
    ScriptedUi ui;
    ui.openSucceeds = false;
    EXPECT_FALSE(OpenWithAssociatedProgram(ui, "/data/out.xyz", true, c.mention));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.Last().text, c.text);
    EXPECT_EQ(ui.Last().title, "Error");
    EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui.Last().buttons, MsgButtons::Ok);
  }
}

// The association line is asked for as well, but without the error message there is nothing to add
// it to, so the first flag wins.
TEST(OpenWithAssociatedProgram, FailureWithoutShowErrorIsOnlyAResult) {
  ScriptedUi ui;
  ui.openSucceeds = false;
  EXPECT_FALSE(OpenWithAssociatedProgram(ui, "/data/out.xyz", false, true));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(AddressExtension, IsTheLowerCaseTextAfterTheLastPointOfTheLastPart) {
  const std::pair<std::string, std::string> cases[] = {
      {"https://quillary.example/manual/index.HTML", "html"},
      {"https://quillary.example/manual/", ""},
      {"https://quillary.example", "example"},
      {"https://www.example.org/docs/readme", ""},
      {"C:\\Help\\Manual.Pdf", "pdf"},
      {"dir.d\\file", ""},
      {"archive.tar.GZ", "gz"},
      {"name.", ""},
      {"", ""},
      {"/pages/CAF\xC9.\xC9T\xC9", "\xE9t\xE9"},  // Windows-1252 capitals lowered
  };
  for (const auto& [address, ext] : cases) EXPECT_EQ(AddressExtension(address), ext) << address;
}

// The extension is used for code 31 alone. Codes 0, 3 and 32 lie next to the special ones and must
// give just the first line, as "error code = 3." does.
TEST(LaunchErrorMessage, CodesTwoEightAndThirtyOneAddAParagraph) {
  const std::string head = "Error launching web browser, error code = ";
  const std::pair<int, std::string> cases[] = {
      {31,
       head + "31.\r\n\r\nFile extension 'htm' is not associated with any application program."},
      {8, head + "8.\r\n\r\nOut of memory."},
      {2, head + "2.\r\n\r\nPlease try once more."},
      {0, head + "0."},
      {3, head + "3."},
      {32, head + "32."},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(LaunchErrorMessage(code, "htm"), text) << code;
}

// The scheme decides before the extension does: an http or https address, in capitals too, gets
// the browser message even when it ends in .PHP. A plain path or a file: address is reported as
// code 31 with its extension in lower case. For /opt/notes.d/manual the point is in the folder
// name, so the quotes stay empty.
TEST(LaunchWebPage, FailureSaysWhatIsKnownOfAnAddressOrAFile) {
  const std::string noAssociation =
      "Error launching web browser, error code = 31.\r\n\r\nFile extension '";
  // Begins with the closing quote that matches the opening one at the end of noAssociation; joined
  // directly, they give the text for a file without extension.
  const std::string tail = "' is not associated with any application program.";
  const std::pair<std::string, std::string> cases[] = {
      {"https://quillary.example/Manual.PHP",
       "No web browser could be started to open\r\nhttps://quillary.example/Manual.PHP."},
      {"HTTP://quillary.example/",
       "No web browser could be started to open\r\nHTTP://quillary.example/."},
      {"/usr/share/doc/quillary/manual.htm", noAssociation + "htm" + tail},
      {"file:///usr/share/doc/Manual.HTML", noAssociation + "html" + tail},
      {"/opt/notes.d/manual", noAssociation + tail},
  };
  for (const auto& [address, text] : cases) {
    ScriptedUi ui;
    ui.openSucceeds = false;
    LaunchWebPage(ui, address);
    // The address must reach the opener exactly as given, capitals included; the lower case
    // applies to the extension in the message.
    EXPECT_EQ(ui.opened, std::vector<std::string>{address});
    ASSERT_EQ(ui.messages.size(), 1u) << address;
    EXPECT_EQ(ui.Last().text, text);
    EXPECT_EQ(ui.Last().title, "Cannot launch web browser");
    EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
  }
}

// An address ending in a slash has no extension, and that must not matter when the opening
// succeeds.
TEST(LaunchWebPage, SuccessIsSilent) {
  ScriptedUi ui;
  LaunchWebPage(ui, "https://quillary.example/");
  EXPECT_EQ(ui.opened.size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace quillary
