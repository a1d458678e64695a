// Input that is no calendar or task list gives an error naming the file and
// the line, and adds nothing.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "exchange/CsvReader.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/ICalendarReader.h"
#include "support/TemporaryFolder.h"

namespace {

using exchange::TExchangeSettings;
using exchange::TImportError;
using ::testing::HasSubstr;
using namespace std::string_literals;

// Every read in this file uses the same settings, so only the input bytes differ from one check to
// the next.
const TExchangeSettings kSettings{.date_pattern = "M/d/yyyy", .zone_name = std::nullopt, .stamp_utc = 0};

// Runs `read` and returns the TImportError's message. Any other exception escapes and fails the
// test. A read that throws nothing yields "no error", which matches none of the expected
// substrings, so the failure shows a readable value.
std::string ErrorOf(auto read) {
  try {
    read();
  } catch (const TImportError& error) {
    return error.what();
  }
  return "no error";
}

// The name passed here, "in.ics", is the one the messages must quote.
std::string CalendarError(const std::string& bytes) {
  return ErrorOf([&] { exchange::ReadICalendar(bytes, "in.ics", kSettings); });
}

std::string CsvError(const std::string& bytes) {
  return ErrorOf([&] { exchange::ReadCsv(bytes, "in.csv", kSettings); });
}

TEST(ExchangeBadInput, CalendarsThatAreNoneOrCutOffNameTheLine) {
  EXPECT_THAT(CalendarError("Category,Project\r\n"), HasSubstr("File \"in.ics\", line 1: this is no iCalendar file"));
  EXPECT_THAT(CalendarError(""), HasSubstr("\"in.ics\", line 1: the file is empty"));
  EXPECT_THAT(CalendarError("BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:x\r\n"),
              HasSubstr("line 2: the file is cut off: BEGIN:VTODO"));
  EXPECT_THAT(CalendarError("BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nEND:VEVENT\r\n"),
              HasSubstr("line 3: END:VEVENT does not close BEGIN:VTODO of line 2"));
  // The `s` suffix makes a std::string that keeps the embedded NUL; a plain character pointer
  // would end the text at it.
  EXPECT_THAT(CalendarError("BEGIN:VCALENDAR\r\nSUMMARY:a\0b\r\n"s), HasSubstr("line 2: it holds a NUL byte"));
  EXPECT_THAT(CalendarError("BEGIN:VCALENDAR\r\n\x89PNG\x1A\xFF\xFE:\r\n"), HasSubstr("line 2: it is not UTF-8"));
  EXPECT_THAT(CalendarError("BEGIN:VCALENDAR\r\nno colon here\r\n"), HasSubstr("line 2: this is no iCalendar line"));
  std::string huge = "BEGIN:VCALENDAR\r\nSUMMARY:";
  // 100 << 20 appends 104,857,600 bytes to one unbroken line, well past the 16 MB limit for a
  // line.
  huge.append(100 << 20, 'x');
  EXPECT_THAT(CalendarError(huge), HasSubstr("line 2: the line is longer than 16 MB"));
  std::string folded = "BEGIN:VCALENDAR\r\nSUMMARY:";
  for (int i = 0; i < 300000; ++i) folded += std::string(70, 'y') + "\r\n ";
  EXPECT_THAT(CalendarError(folded), HasSubstr("line 2: the entry is longer than 16 MB"));
}

TEST(ExchangeBadInput, CsvThatIsNoTaskListOrCutOffNamesTheLine) {
  EXPECT_THAT(CsvError("Name of client;Phone\r\n"), HasSubstr("File \"in.csv\", line 1: no column"));
  EXPECT_THAT(CsvError("\r\n\r\n"), HasSubstr("line 1: the file holds no header row"));
  EXPECT_THAT(CsvError("Task,Notes\r\nA,\"open\r\nand never closed\r\n"),
              HasSubstr("line 2: the file is cut off: the quoted field begun on this line never ends"));
  EXPECT_THAT(CsvError("Task\r\nok\r\nnoise\0noise\r\n"s), HasSubstr("line 3: it holds a NUL byte"));
  std::string huge = "Task\r\n";
  huge.append(100 << 20, 'x');
  EXPECT_THAT(CsvError(huge), HasSubstr("line 2: the row is longer than 16 MB"));
}

TEST(ExchangeBadInput, FilesTooLargeToImportAreRefusedUnread) {
  TemporaryFolder folder;
  const std::string path = folder.File("huge.ics");
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  // 2LL << 30 is 2,147,483,648 bytes, which the message reports as 2048 MB. ImportFile must refuse
  // on the size alone, before reading.
  ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);  // sparse: 2 GB that take no disk
  ::close(fd);
  EXPECT_THAT(ErrorOf([&] { exchange::ImportFile(path, kSettings); }),
              HasSubstr("File \"" + path + "\" is 2048 MB, more than the 256 MB"));
  // This path is never created, so the open itself fails.
  EXPECT_THAT(ErrorOf([&] { exchange::ImportFile(folder.File("missing.csv"), kSettings); }),
              HasSubstr("Cannot open file \"" + folder.File("missing.csv") + "\""));
}

}  // namespace
