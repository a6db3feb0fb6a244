/*
 * Builds an output file under a temporary name beside its final one and renames it into place only
 * when asked. CreateTemporaryBeside makes the file exclusively. DescriptorBuf gathers writes in a
 * 64 KiB buffer and writes them to the descriptor it owns, and TemporaryOutput wraps that buffer
 * as an ostream. The order of use is open, write, close, then MoveInto, or Discard instead. Once a
 * write fails, the buffer stays failed until the next Adopt.
 */
#include "report/temporary_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
// Tries before a folder full of taken names is given up on.
constexpr int kNameTries = 100;

}  // namespace

std::string RandomNameSuffix() {
  static constexpr char kChars[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  // sizeof kChars counts the terminating NUL, so the range 0 to sizeof - 2 covers exactly the 62
  // letters and digits.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kChars) - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kChars[pick(source)];
  return suffix;
}

int CreateTemporaryBeside(const std::string& finalName, std::string& name,
                          const std::function<std::string()>& suffix) {
  for (int tries = 0; tries < kNameTries; ++tries) {
    const std::string candidate = finalName + ".tmp-" + suffix();
    // O_EXCL refuses any existing name, a link to anywhere included.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd >= 0) {
      name = candidate;
      return fd;
    }
    // Only a taken name is tried again. Any other failure, such as a missing folder or no
    // permission, returns at once with open's errno.
    if (errno != EEXIST) return -1;
  }
  // After 100 taken names the caller sees EEXIST, as if the last open had failed that way.
  errno = EEXIST;
  return -1;
}

DescriptorBuf::~DescriptorBuf() { Close(); }

// The buffer's storage moves with the vector, so the put pointers stay valid.
DescriptorBuf::DescriptorBuf(DescriptorBuf&& other) noexcept
    : std::streambuf(other), fd_(other.fd_), failed_(other.failed_),
      buffer_(std::move(other.buffer_)) {
  // The moved-from buffer keeps no descriptor and no put area, so its destructor closes nothing
  // and a write to it overflows to eof.
  other.fd_ = -1;
  other.setp(nullptr, nullptr);
}

DescriptorBuf& DescriptorBuf::operator=(DescriptorBuf&& other) noexcept {
  if (this != &other) {
    Close();
    std::streambuf::operator=(other);
    fd_ = other.fd_;
    failed_ = other.failed_;
    buffer_ = std::move(other.buffer_);
    other.fd_ = -1;
    other.setp(nullptr, nullptr);
  }
  return *this;
}

void DescriptorBuf::Adopt(int fd) {
  // Any descriptor held before is drained and closed first. failed_ is reset so an earlier failure
  // does not carry over.
  Close();
  fd_ = fd;
  failed_ = false;
  buffer_.assign(kBufferBytes, '\0');
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool DescriptorBuf::Drain() {
  const char* at = pbase();
  // A partial write advances and loops, and EINTR retries. A zero write or any other error sets
  // failed_, which ends this Drain and every later one until Adopt.
  while (at < pptr() && !failed_) {
    const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
    if (n > 0) {
      at += n;
    } else if (n == 0 || errno != EINTR) {
      failed_ = true;
    }
  }
  // The put area is reset even after a failure, so bytes that were not written are dropped.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return !failed_;
}

DescriptorBuf::int_type DescriptorBuf::overflow(int_type c) {
  if (fd_ < 0 || !Drain()) return traits_type::eof();
  // An overflow called with eof only flushes, and reports success with a value other than eof.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int DescriptorBuf::sync() { return fd_ >= 0 && Drain() ? 0 : -1; }

std::streamsize DescriptorBuf::xsputn(const char* s, std::streamsize n) {
  std::streamsize done = 0;
  while (done < n) {
    // The buffer is drained only when full, so a long string is copied in 64 KiB pieces. A failed
    // drain stops the copy and returns the count accepted, and the ostream counts a short count as
    // a failed write.
    if (pptr() == epptr() && (fd_ < 0 || !Drain())) break;
    const std::streamsize room = epptr() - pptr();
    const std::streamsize take = std::min(room, n - done);
    std::memcpy(pptr(), s + done, static_cast<std::size_t>(take));
    pbump(static_cast<int>(take));
    done += take;
  }
  return done;
}

bool DescriptorBuf::Close() {
  if (fd_ < 0) return false;
  bool ok = Drain();
  // A close interrupted by a signal is not counted as lost data. Either way the descriptor is
  // never used again.
  if (::close(fd_) != 0 && errno != EINTR) ok = false;
  fd_ = -1;
  setp(nullptr, nullptr);
  return ok;
}

TemporaryOutput::TemporaryOutput() : std::ostream(nullptr) { rdbuf(&buf_); }

TemporaryOutput::TemporaryOutput(TemporaryOutput&& other) noexcept
    : std::ostream(std::move(other)), buf_(std::move(other.buf_)),
      temporaryName_(std::move(other.temporaryName_)) {
  // std::ostream's move leaves the stream with no buffer, so set_rdbuf points it at this object's
  // own buf_.
  set_rdbuf(&buf_);
}

// The streams swap their state but each keeps its own buffer.
TemporaryOutput& TemporaryOutput::operator=(TemporaryOutput&& other) noexcept {
  std::ostream::operator=(std::move(other));
  buf_ = std::move(other.buf_);
  temporaryName_ = std::move(other.temporaryName_);
  return *this;
}

bool TemporaryOutput::open(const std::string& finalName) {
  std::string name;
  const int fd = CreateTemporaryBeside(finalName, name);
  if (fd < 0) {
    // Fails as std::ofstream does: the stream is marked failed, and the errno from
    // CreateTemporaryBeside stays for the caller.
    setstate(std::ios::failbit);
    return false;
  }
  buf_.Adopt(fd);
  temporaryName_ = name;
  // Clears any failure left from an earlier file so that writing can start.
  clear();
  return true;
}

void TemporaryOutput::close() {
  // As std::ofstream: closing what is not open, or a close that loses data,
  // fails the stream.
  if (!buf_.Close()) setstate(std::ios::failbit);
}

bool TemporaryOutput::MoveInto(const std::string& finalName) {
  // With no temporary name, whether never created, already moved or discarded, there is nothing to
  // rename. Otherwise a failed rename leaves errno saying why.
  if (temporaryName_.empty() || std::rename(temporaryName_.c_str(), finalName.c_str()) != 0) {
    return false;
  }
  temporaryName_.clear();
  return true;
}

void TemporaryOutput::Discard() {
  // The file is closed before its name is removed, and the name is forgotten even when removal
  // fails.
  if (is_open()) buf_.Close();
  if (!temporaryName_.empty()) std::remove(temporaryName_.c_str());
  temporaryName_.clear();
}
