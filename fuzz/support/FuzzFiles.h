// Files for the fuzz targets: one private temporary folder per process,
// removed at exit, into which each input is written under a chosen name.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillary::fuzzing {

class FuzzFolder {
 public:
  FuzzFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillary-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
    std::string path = File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
    return path;
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return Write(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }

  // True when the folder holds nothing but the named files.
  bool HoldsOnly(std::initializer_list<std::string> names) const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      bool known = false;
      for (const auto& name : names) known = known || entry.path().filename() == name;
      if (!known) return false;
    }
    return true;
  }

 private:
  std::string path_;
};

// The process's folder: made on first use, removed when the process ends.
inline FuzzFolder& Folder() {
  static FuzzFolder folder;
  return folder;
}

// Takes option bytes off the front of the input.
class Options {
 public:
  Options(const uint8_t*& data, size_t& size) : data_(data), size_(size) {}
  uint8_t Byte() {
    if (size_ == 0) return 0;
    uint8_t b = *data_;
    ++data_;
    --size_;
    return b;
  }

 private:
  const uint8_t*& data_;
  size_t& size_;
};

inline std::string AsString(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace quillary::fuzzing
