#include "report/temporary_output.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Suffixes handed out in order, as the random source would.
std::function<std::string()> Suffixes(std::vector<std::string> list) {
  auto next = std::make_shared<std::size_t>(0);
  return [list, next] { return list[(*next)++ % list.size()]; };
}

// Whatever stands at a name tried first (a link to a file, a link to
// nowhere, a file) is passed over, never opened: the temporary is made at
// the next name, and what the link points at stays as it was or absent.
TEST(CreateTemporaryBeside, NeverOpensAnExistingNameOrFollowsALink) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&, const fs::path& taken)> plant;
  };
  const Case cases[] = {
      {"a link to a file", [](const TempFolder& f, const fs::path& taken) {
         fs::create_symlink(f.dir / "target", taken);
       }},
      {"a link to nowhere", [](const TempFolder& f, const fs::path& taken) {
         fs::create_symlink(f.dir / "nowhere", taken);
       }},
      {"a file", [](const TempFolder&, const fs::path& taken) { std::ofstream(taken) << "someone's"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder f;
    std::ofstream(f.dir / "target") << "keep me";
    const std::string finalName = (f.dir / "poll.csv").string();
    c.plant(f, finalName + ".tmp-AAAAAA");
    std::string name;
    const int fd = CreateTemporaryBeside(finalName, name, Suffixes({"AAAAAA", "BBBBBB"}));
    ASSERT_GE(fd, 0) << std::strerror(errno);
    EXPECT_EQ(name, finalName + ".tmp-BBBBBB");
    ASSERT_EQ(::write(fd, "new", 3), 3);
    ::close(fd);
    EXPECT_EQ(f.Text(name), "new");
    EXPECT_EQ(f.Text(f.dir / "target"), "keep me");
    EXPECT_FALSE(fs::exists(f.dir / "nowhere"));
  }
}

TEST(CreateTemporaryBeside, GivesUpWhenEveryNameIsTakenAndTakesTheUmask) {
  TempFolder f;
  const std::string finalName = (f.dir / "poll.log").string();
  std::ofstream(finalName + ".tmp-taken") << "";
  std::string name;
  EXPECT_EQ(CreateTemporaryBeside(finalName, name, Suffixes({"taken"})), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(CreateTemporaryBeside((f.dir / "no-folder" / "x").string(), name), -1);
  EXPECT_EQ(errno, ENOENT);

  const mode_t old = ::umask(027);
  const int fd = CreateTemporaryBeside(finalName, name);
  ::umask(old);
  ASSERT_GE(fd, 0);
  ::close(fd);
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Six characters of the random source follow ".tmp-"; two names differ.
  EXPECT_EQ(name.size(), finalName.size() + 5 + 6);
  EXPECT_NE(RandomNameSuffix(), RandomNameSuffix());
}

// What is written arrives byte for byte, across the buffer's end and after
// the stream is moved; a write the disk refuses fails the stream and its
// close, as std::ofstream's do.
TEST(TemporaryOutput, WritesEveryByteOrFailsAsAFileStreamDoes) {
  TempFolder f;
  const std::string finalName = (f.dir / "poll.csv").string();
  std::string expected;
  TemporaryOutput first;
  ASSERT_TRUE(first.open(finalName));
  const std::string big(200000, 'x');
  first << "Year,Mood\n" << 1990 << ", " << 50.5 << "\n";
  first.write(big.data(), static_cast<std::streamsize>(big.size()));
  expected = "Year,Mood\n1990, 50.5\n" + big;
  TemporaryOutput moved(std::move(first));
  for (int i = 0; i < 70000; ++i) moved << static_cast<char>('a' + i % 26);
  for (int i = 0; i < 70000; ++i) expected += static_cast<char>('a' + i % 26);
  const std::string temporary = moved.temporaryName();
  EXPECT_EQ(temporary.rfind(finalName + ".tmp-", 0), 0u);
  moved.close();
  EXPECT_FALSE(moved.fail());
  EXPECT_EQ(f.Text(temporary), expected);
  EXPECT_TRUE(moved.MoveInto(finalName));
  EXPECT_EQ(f.Text(finalName), expected);
  EXPECT_FALSE(fs::exists(temporary));
  moved.close();  // not open: fails, as std::ofstream
  EXPECT_TRUE(moved.fail());

  // /dev/full refuses every write as a full disk does.
  DescriptorBuf full;
  full.Adopt(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  std::ostream out(&full);
  out << big;
  out.flush();
  EXPECT_TRUE(out.bad());
  EXPECT_FALSE(full.Close());

  TemporaryOutput discarded;
  ASSERT_TRUE(discarded.open(finalName));
  const std::string name = discarded.temporaryName();
  discarded << "half";
  discarded.Discard();
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(f.Text(finalName), expected);
}

}  // namespace
