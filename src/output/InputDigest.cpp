// The engine's hook-up of the background digest of the input file.
#include "output/InputDigest.h"

#include "output/BackgroundDigest.h"
#include "output/Md5.h"

namespace quillary {

void StartInputDigest(Engine& engine) {
  // The old digest's thread ends before the new one starts: never two reads at once.
  engine.inputDigest.reset();
  engine.inputDigest = std::make_shared<BackgroundDigest>(engine.controls.txbFile[kInputFile]);
}

void StopInputDigest(Engine& engine) {
  engine.inputDigest.reset();
}

std::string InputFileMD5(Engine& engine, int& errorNumber, std::string& errorText) {
  const std::string& path = engine.controls.txbFile[kInputFile];
  // Held here: a yield may start another digest and drop this one meanwhile.
  std::shared_ptr<BackgroundDigest> digest = engine.inputDigest;
  if (!digest || digest->Path() != path) return GetFileMD5(path, errorNumber, errorText);
  UserInterface& ui = *engine.ui;
  return digest->Take(errorNumber, errorText, [&ui] { ui.ProcessEvents(); });
}

}  // namespace quillary
