// An output file under construction: created beside the name it is meant
// for, under a fresh name that nobody can plant a link at in advance, and
// written through the descriptor that created it, so no name is ever opened
// twice.
#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

// Six characters for a temporary name, drawn from the system's random
// source as mkstemp draws them.
std::string RandomNameSuffix();

// Creates "<finalName>.tmp-<suffix>" for writing, with a new suffix while the
// name is taken, never through a link and never opening an existing file;
// the file gets the permissions any new file gets (0666 less the umask).
// Returns its descriptor and sets `name`, or -1 with errno saying why.
int CreateTemporaryBeside(const std::string& finalName, std::string& name,
                          const std::function<std::string()>& suffix = RandomNameSuffix);

// A buffered writer to a descriptor that it owns.
class DescriptorBuf : public std::streambuf {
 public:
  DescriptorBuf() = default;
  ~DescriptorBuf() override;
  DescriptorBuf(DescriptorBuf&& other) noexcept;
  DescriptorBuf& operator=(DescriptorBuf&& other) noexcept;

  void Adopt(int fd);
  bool IsOpen() const { return fd_ >= 0; }
  // Writes what is buffered and closes; false when anything written since
  // Adopt did not reach the file.
  bool Close();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  bool Drain();

  int fd_ = -1;
  bool failed_ = false;
  std::vector<char> buffer_;
};

// The stream the reports are written to. Used as an std::ofstream is: a
// failed write or close leaves it failed.
class TemporaryOutput : public std::ostream {
 public:
  TemporaryOutput();
  // Movable as std::ofstream is, so a run state can be.
  TemporaryOutput(TemporaryOutput&& other) noexcept;
  TemporaryOutput& operator=(TemporaryOutput&& other) noexcept;

  // Creates the temporary file of `finalName` (see CreateTemporaryBeside);
  // false with errno set when it cannot be created.
  bool open(const std::string& finalName);
  bool is_open() const { return buf_.IsOpen(); }
  void close();
  // The temporary's name until it is moved into place or discarded.
  const std::string& temporaryName() const { return temporaryName_; }
  // Renames the (closed) temporary to `finalName`; false with errno set.
  bool MoveInto(const std::string& finalName);
  // Closes the file if open and removes the temporary.
  void Discard();

 private:
  DescriptorBuf buf_;
  std::string temporaryName_;
};
