// tarvik-fetch [--timeout SECONDS] [--max-bytes N] URL OUTFILE [URL OUTFILE ...]
//
// Fetches each URL in turn with one HTTP client set up like the main
// window's, so that the connection and the cookies carry over from one URL to
// the next. Each final status line goes to standard error and each body to
// its OUTFILE ("-" for standard output; any file that can be written,
// /dev/null included). A failure prints "ClassName: message" and ends the
// run with status 1.
//
// --timeout: a connect, or a wait for more data, that lasts longer fails.
// --max-bytes: a body larger than N bytes fails before more is written.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ExceptionName.h"
#include "net/TNetFileStream.h"
#include "net/TNetHTTP.h"
#include "net/TNetLimitedStream.h"
#include "platform/Conversion.h"

namespace {

constexpr char kUsage[] = "usage: tarvik-fetch [--timeout SECONDS] [--max-bytes N] URL OUTFILE [URL OUTFILE ...]\n";

struct Options {
  int timeout_ms = 0;
  std::optional<std::int64_t> max_bytes;
  std::vector<std::string> pairs;
};

// The whole number an option takes, when it is one and not below `least`.
std::optional<std::int64_t> OptionNumber(const char* text, std::int64_t least, std::int64_t most) {
  const std::optional<std::int64_t> number = platform::ReadInteger64(text);
  if (!number || *number < least || *number > most) return std::nullopt;
  return number;
}

std::optional<Options> ReadOptions(int argc, char** argv) {
  Options options;
  int next = 1;
  for (; next + 1 < argc && std::strncmp(argv[next], "--", 2) == 0; next += 2) {
    const std::string name = argv[next];
    if (name == "--timeout") {
      // The wait is counted in milliseconds as an int.
      const auto seconds = OptionNumber(argv[next + 1], 1, 2'000'000);
      if (!seconds) return std::nullopt;
      options.timeout_ms = static_cast<int>(*seconds * 1000);
    } else if (name == "--max-bytes") {
      options.max_bytes = OptionNumber(argv[next + 1], 0, INT64_MAX);
      if (!options.max_bytes) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  options.pairs.assign(argv + next, argv + argc);
  if (options.pairs.empty() || options.pairs.size() % 2 != 0) return std::nullopt;
  return options;
}

TNetFileStream OpenOutput(const std::string& name) {
  if (name == "-") return TNetFileStream::OnDescriptor(STDOUT_FILENO, "standard output");
  return TNetFileStream::Create(name);
}

int Fetch(const Options& options) {
  const std::unique_ptr<TNetHTTP> http = CreateNetHTTP1();
  http->ReadTimeout = options.timeout_ms;
  for (std::size_t i = 0; i < options.pairs.size(); i += 2) {
    TNetFileStream output = OpenOutput(options.pairs[i + 1]);
    if (options.max_bytes) {
      TNetLimitedStream limited(output, *options.max_bytes);
      http->FetchUrl(options.pairs[i], limited);
    } else {
      http->FetchUrl(options.pairs[i], output);
    }
    output.Close();
    std::fprintf(stderr, "%s\n", http->StatusLine().c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  try {
    return Fetch(*options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", ExceptionName(error).c_str(), error.what());
    return 1;
  }
}
