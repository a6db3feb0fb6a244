// The digest that names the input in the results document.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "report/temp_folder.h"
#include "zlevo/results.h"

namespace {

// The empty input checks padding alone, while the million-byte input spans many 64-byte blocks.
TEST(Sha256, GivesTheStandardDigests) {
  // The test vectors of FIPS 180-2 and of the NIST examples.
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& [bytes, digest] : cases) {
    // The byte count is streamed instead of the input, which identifies the failing case without
    // printing a million characters.
    EXPECT_EQ(zlevo::Sha256Hex(bytes), digest) << bytes.size() << " bytes";
  }
}

// Lengths around the padding's block end, against the system's sha256sum.
TEST(Sha256, AgreesWithSha256sumOnEveryPaddingLength) {
  TempFolder f;
  // Padding adds a 0x80 byte and an 8-byte length. So 55 bytes is the longest message that fits in
  // one block, 56 and 57 need a second block, and 119 and 120 (64+55, 64+56) repeat that boundary
  // one block later.
  for (std::size_t n : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
    std::string bytes;
    // Since 37 is odd, each run of 256 positions gives distinct bytes, including those above 127:
    // i=0 gives 11, i=1 gives 48.
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
    const std::string file = (f.dir / ("bytes-" + std::to_string(n))).string();
    std::ofstream(file, std::ios::binary) << bytes;
    std::FILE* pipe = ::popen(("sha256sum '" + file + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    ::pclose(pipe);
    // sha256sum prints the 64 hex digits before the file name, and only those digits are kept.
    const std::string expected(line, 64);
    EXPECT_EQ(zlevo::Sha256Hex(bytes), expected) << n;
    const zlevo::Expected<std::string> fromFile = zlevo::FileSha256(file);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(*fromFile, expected) << n;
  }
  // A file that cannot be read yields an error value instead of a digest.
  EXPECT_FALSE(zlevo::FileSha256((f.dir / "absent").string()));
}

}  // namespace
