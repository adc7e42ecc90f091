// The start of a session: program texts, version, data folder and limits.
#include "run/Session.h"

#include "platform/DataFolder.h"
#include "platform/FileSystem.h"
#include "platform/Version.h"
#include "text/ProgramText.h"

namespace quillary {

// Sets up the engine in a fixed order: the program folder gives the path of the texts, and the
// data folder's name and button caption can be looked up only once those are loaded.
SessionStart StartSession(Engine& engine) {
  SessionStart start;
  engine.strProgramFolder = FindProgramFolder();
  engine.strProgramTextFile = "xqv.dat";
  const std::string path = JoinPath(engine.strProgramFolder, engine.strProgramTextFile);
  const int code = LoadProgramText(path);
  // Zero counts as failure too, and start.ok keeps its default of false.
  if (code <= 0) {
    start.failure = ProgramTextLoadFailureMessage(code, path);
    return start;
  }
  engine.strVersion = QUILLARY_VERSION_TEXT;
  engine.strDataFolderName = ProgramText(310);
  engine.strListButtonCaption = ProgramText(kCreateCaptionText);
  engine.intMaxPermittedWordLength = 30;
  engine.intContextWordWidth = 20;
  engine.intTotalNumProgressBarChars = 40;
  start.ok = true;
  return start;
}

void UseStateFile(Engine& engine) {
  // Needs strDataFolderName, so StartSession must have succeeded first.
  engine.strStateFile = GetDataFilePath("xqv.usr", engine.strDataFolderName);
}

}  // namespace quillary
