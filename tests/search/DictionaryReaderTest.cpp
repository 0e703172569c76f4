// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/DictionaryReader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "search/Errors.h"

namespace lotviza {
namespace {

using testing::ReadAllLines;
using testing::WriteBytes;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

struct ReaderCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

class ReaderLineRules : public testing::ScratchDirectoryTest,
                        public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderLineRules, YieldsExactlyTheseLines) {
  WriteBytes("dic1.txt", GetParam().bytes);
  EXPECT_EQ(ReadAllLines("dic1.txt"), GetParam().lines);
}

const std::string Long300(300, 'x');
const std::string Exactly250(250, 'y');
// The reader fetches 64 KiB at a time: these lines put a line end on either
// side of that boundary.
const std::string UpToBoundary(DictionaryReader::BufferSize - 1, 'z');

INSTANTIATE_TEST_SUITE_P(
    Files, ReaderLineRules,
    ::testing::Values(
        ReaderCase{"Empty", "", {}},
        ReaderCase{
            "CrLfNoFinalLineEnd", "ONE a\r\nTWO b\r\nTHREE c", {"ONE a", "TWO b", "THREE c"}},
        ReaderCase{"FinalLineEndAddsNoLine", "ONE a\r\nTWO b\r\n", {"ONE a", "TWO b"}},
        ReaderCase{"CrAlone", "A\rB\rC\r", {"A", "B", "C"}},
        ReaderCase{"LfAloneIsOneLine", "A x\nB y\nC z\n", {"A x\nB y\nC z\n"}},
        ReaderCase{"CtrlZMidSecondLine",
                   "A\r\nBB\x1A"
                   "CC\r\nD",
                   {"A", "BB"}},
        ReaderCase{"CtrlZAtStart",
                   "\x1A"
                   "A\r\nB",
                   {}},
        ReaderCase{"CrCrLfGivesEmptyLine", "A\r\r\nB", {"A", "", "B"}},
        ReaderCase{"LfBeforeCrStays", "A\n\r\nB", {"A\n", "B"}},
        ReaderCase{"SecondLfIsText", "A\r\n\nB", {"A", "\nB"}},
        ReaderCase{"EmptyLines", "\r\n\r\nA", {"", "", "A"}},
        ReaderCase{"ByteOrderMarkIsText",
                   "\xEF\xBB\xBF"
                   "A b",
                   {"\xEF\xBB\xBF"
                    "A b"}},
        ReaderCase{"NulAndHighBytesAreText", "A\0B\xFF\x80\r\nC"s, {"A\0B\xFF\x80"s, "C"}},
        ReaderCase{"LongLineCutTo250", Long300 + "\r\nNEXT", {Long300.substr(0, 250), "NEXT"}},
        ReaderCase{
            "LongLineWithCtrlZInItsRest", Long300 + "\x1A\r\nNEXT", {Long300.substr(0, 250)}},
        ReaderCase{"Exactly250", Exactly250 + "\r\nNEXT", {Exactly250, "NEXT"}},
        ReaderCase{
            "CrLastByteOfBuffer", UpToBoundary + "\r\nZ", {UpToBoundary.substr(0, 250), "Z"}},
        ReaderCase{
            "CrFirstByteOfBuffer", UpToBoundary + "z\r\nZ", {UpToBoundary.substr(0, 250), "Z"}},
        ReaderCase{"CtrlZInSecondBuffer",
                   UpToBoundary + "\r\nA\r\nB\x1A"
                                  "C",
                   {UpToBoundary.substr(0, 250), "A", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeadwordCase {
  const char* name;
  std::string line;
  std::string headword;
};

class Headwords : public ::testing::TestWithParam<HeadwordCase> {};

TEST_P(Headwords, AreTheTrimmedTextBeforeTheFirstSpace) {
  const HeadwordText headword = ExtractHeadword(GetParam().line);
  EXPECT_EQ(headword.View(), GetParam().headword);
  EXPECT_LE(headword.Size(), 11u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Headwords,
    ::testing::Values(HeadwordCase{"Ordinary", "\xCA\xCE\xD2 animal", "\xCA\xCE\xD2"},
                      HeadwordCase{"Empty", "", ""}, HeadwordCase{"NoSpace", "WORD", ""},
                      HeadwordCase{"LeadingSpace", " WORD text", ""},
                      HeadwordCase{"TabBeforeWord", "\tWORD text", "WORD"},
                      HeadwordCase{"TabSeparatorIsNotASpace", "WORD\tthe text", "WORD\tthe"},
                      HeadwordCase{"OnlyControlCharacters", "\t\x01 text", ""},
                      HeadwordCase{"FourteenLettersCutToEleven", "ABCDEFGHIJKLMN x", "ABCDEFGHIJK"},
                      HeadwordCase{"TwoSpaces", "A  B", "A"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs body in a child process and returns its exit status, so that a test
// can change standard input, privileges or limits without touching the
// test runner itself.
int ExitStatusInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The IoError code a call ends with, 0 when it ends normally.
int CodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const IoError& error) {
    return error.Code();
  }
  return 0;
}

class ReaderFailures : public testing::ScratchDirectoryTest {};

TEST_F(ReaderFailures, OpenReportsWhatIsWrongWithTheName) {
  WriteBytes("dic1.txt", "A b");
  ASSERT_EQ(mkdir("folder", 0755), 0);
  DictionaryReader reader;
  EXPECT_IO_ERROR(reader.Open("dic2.txt"), 2, "File not found");
  EXPECT_IO_ERROR(reader.Open("folder"), 5, "File access denied");
  EXPECT_IO_ERROR(reader.Open("dic1.txt/x"), 3, "Invalid filename");
  EXPECT_IO_ERROR(reader.Open(std::string(300, 'n')), 3, "Invalid filename");
  EXPECT_IO_ERROR(reader.Open("dic1.txt\0x"s), 3, "Invalid filename");
  EXPECT_FALSE(reader.IsOpen());
}

TEST_F(ReaderFailures, FileWithoutReadPermissionIsAccessDenied) {
  WriteBytes("dic1.txt", "A b");
  ASSERT_EQ(chmod("dic1.txt", 0), 0);
  ASSERT_EQ(chmod(".", 0755), 0);
  // Root reads any file, so the check runs as an unprivileged user.
  const int code = ExitStatusInChild([] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 99;
    DictionaryReader reader;
    return CodeOf([&] { reader.Open("dic1.txt"); });
  });
  EXPECT_EQ(code, 5);
}

TEST_F(ReaderFailures, FileLockedByAnotherProcessIsSharingViolation) {
  WriteBytes("dic1.txt", "A b");
  // flock locks belong to the open file, so a second descriptor here stands
  // for another process.
  const int other = open("dic1.txt", O_RDONLY);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  DictionaryReader reader;
  EXPECT_IO_ERROR(reader.Open("dic1.txt"), 32, "I/O error 32");
  close(other);
  EXPECT_EQ(ReadAllLines("dic1.txt"), Lines{"A b"});
}

TEST_F(ReaderFailures, TooManyOpenFiles) {
  WriteBytes("dic1.txt", "A b");
  const int code = ExitStatusInChild([] {
    DictionaryReader reader;
    // Once with descriptors to spare: UndefinedBehaviorSanitizer checks the
    // first call through the byte source with the help of a descriptor.
    reader.Open("dic1.txt");
    reader.Close();
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 3;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 99;
    // The limit is lifted before the error is looked at: sanitizers need
    // descriptors of their own for their checks.
    try {
      reader.Open("dic1.txt");
    } catch (const IoError& error) {
      setrlimit(RLIMIT_NOFILE, &saved);
      return error.Code();
    }
    return 0;
  });
  EXPECT_EQ(code, 4);
}

TEST_F(ReaderFailures, FifoWithoutWriterDoesNotWait) {
  ASSERT_EQ(mkfifo("dic1.txt", 0644), 0);
  EXPECT_EQ(ReadAllLines("dic1.txt"), Lines{});
}

TEST_F(ReaderFailures, ClosedReaderReadsNothing) {
  DictionaryReader reader;
  EXPECT_THROW(reader.AtEnd(), IoError);
}

// Standard input, in a child each time.

int WithStandardInput(int fd, const std::function<int()>& body) {
  return ExitStatusInChild([&] {
    if (fd < 0) {
      close(STDIN_FILENO);
    } else if (dup2(fd, STDIN_FILENO) < 0) {
      return 98;
    }
    return body();
  });
}

TEST_F(ReaderFailures, PipedStandardInputIsReadOnceAndStaysOpen) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string data =
      "A x\r\nB y\r\n\x1A"
      "C z\r\n";
  ASSERT_EQ(write(ends[1], data.data(), data.size()), static_cast<ssize_t>(data.size()));
  close(ends[1]);
  const int status = WithStandardInput(ends[0], [] {
    if (ReadAllLines("") != Lines{"A x", "B y"}) return 1;
    if (fcntl(STDIN_FILENO, F_GETFD) < 0) return 2;
    // Never rewound, and nothing after the Ctrl-Z is read by a later search.
    if (!ReadAllLines("").empty()) return 3;
    return 0;
  });
  close(ends[0]);
  EXPECT_EQ(status, 0);
}

TEST_F(ReaderFailures, StandardInputFromFileKeepsItsPosition) {
  WriteBytes("input.txt", "A x\r\nB y");
  const int fd = open("input.txt", O_RDONLY);
  const int status = WithStandardInput(fd, [] {
    DictionaryReader reader;
    LineText line;
    reader.Open("");
    reader.ReadLine(line);
    reader.Close();
    if (line.View() != "A x") return 1;
    // The next search goes on where this one stopped.
    return ReadAllLines("") == Lines{"B y"} ? 0 : 2;
  });
  close(fd);
  EXPECT_EQ(status, 0);
}

TEST_F(ReaderFailures, NoStandardInputFailsAtTheFirstCheck) {
  const int devNull = open("/dev/null", O_RDONLY);
  for (const int fd : {devNull, -1}) {
    const int status = WithStandardInput(fd, [] {
      DictionaryReader reader;
      if (CodeOf([&] { reader.Open(""); }) != 0) return 1;
      try {
        reader.AtEnd();
      } catch (const IoError& error) {
        return error.Code() == 6 && std::strcmp(error.what(), "I/O error 6") == 0 ? 0 : 2;
      }
      return 3;
    });
    EXPECT_EQ(status, 0) << (fd < 0 ? "closed" : "/dev/null");
  }
  close(devNull);
}

// Read failures through the reader's byte source.

TEST_F(ReaderFailures, ReadFailureEndsTheDataAndIsReportedOnce) {
  const std::string data = "A x\r\nB y\r\nPARTIAL";
  testing::MemorySource source(data);
  source.failAt = data.size();
  DictionaryReader reader(&source);
  reader.Open("dic1.txt");
  LineText line;
  reader.ReadLine(line);
  EXPECT_EQ(line.View(), "A x");
  reader.ReadLine(line);
  EXPECT_EQ(line.View(), "B y");
  EXPECT_FALSE(reader.AtEnd());
  // EIO keeps its own number; it is not the access-denied message.
  EXPECT_IO_ERROR(reader.ReadLine(line), 5, "I/O error 5");
  EXPECT_TRUE(reader.AtEnd());
  reader.Close();

  // A new open starts clean.
  source.failAt = 0;
  source.Restart();
  reader.Open("dic1.txt");
  EXPECT_IO_ERROR(reader.AtEnd(), 5, "I/O error 5");
  reader.Close();
}

// read() into a destination a few bytes past a page start is several times
// slower on Linux (bench/read_bench --offset 16): every buffer the reader
// reads into starts at a page boundary, the file's and standard input's.
TEST(ReaderBuffer, StartsAtAPageBoundary) {
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  testing::MemorySource source("A x\r\nB y\r\n");
  DictionaryReader reader(&source);
  reader.Open("dic1.txt");
  ASSERT_FALSE(reader.AtEnd());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(reader.Lines().BufferedWholeLines().Begin) % pageSize,
            0u);
  reader.Close();

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "A x\r\nB y\r\n", 10), 10);
  close(ends[1]);
  EXPECT_EQ(WithStandardInput(ends[0],
                              [pageSize] {
                                DictionaryReader input;
                                input.Open("");
                                if (input.AtEnd()) return 1;
                                const auto start = reinterpret_cast<std::uintptr_t>(
                                    input.Lines().BufferedWholeLines().Begin);
                                return start % pageSize == 0 ? 0 : 2;
                              }),
            0);
  close(ends[0]);
}

}  // namespace
}  // namespace lotviza
