// mjlog-gen: writes a synthetic score log in the client's format.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/mjlog_gen/calendar.h"
#include "tools/mjlog_gen/log_generator.h"

namespace {

// Usage errors exit with 2 and write failures with 1.
const char kUsage[] =
    "usage: mjlog-gen --games N --seed S [--out FILE] [--three-player-share F]\n"
    "                 [--damage K] [--damage-report FILE] [--start YYYY/MM/DD]\n"
    "                 [--players N] [--shift-minutes M] [--provider-variant] [--no-details]\n"
    "\n"
    "Writes N games (cp932, CR LF) to FILE or standard output. The same options\n"
    "give the same bytes. --damage K puts K damaged spots into the log (nine or\n"
    "more include a file that ends mid-game) and lists them, with their line\n"
    "numbers, on standard error or in the --damage-report file.\n"
    "--shift-minutes moves every start and end time, --provider-variant lists\n"
    "the seats from another participant's view: together they give the log of\n"
    "another user who played the same games.\n";

// The whole argument must be a base-10 number: empty text or trailing characters are rejected, and
// callers check the range.
bool ParseLong(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end != text && *end == '\0';
}

// An empty path means standard output. Pieces are written in order, and writing stops after the
// first short write.
bool WriteFile(const std::string& path, const mjlog::GeneratedLog& log) {
  std::FILE* f = path.empty() ? stdout : std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (const std::string& p : log.pieces) ok = ok && std::fwrite(p.data(), 1, p.size(), f) == p.size();
  // Close or flush runs even after a failed write, and a failure from either step also makes the
  // result false.
  if (f != stdout) ok = std::fclose(f) == 0 && ok;
  else ok = std::fflush(f) == 0 && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  mjlog::GeneratorOptions o;
  std::string out, report;
  bool haveGames = false, haveSeed = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Consumes the next argument by advancing i. When nothing follows the option, the program
    // exits with 2 at once.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "mjlog-gen: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    // Parses the next argument and exits with 2 if it is not a whole number within [lo, hi].
    auto number = [&](long long lo, long long hi) {
      const char* v = value();
      long long n;
      if (!ParseLong(v, n) || n < lo || n > hi) {
        std::fprintf(stderr, "mjlog-gen: bad value for %s: %s\n", a.c_str(), v);
        std::exit(2);
      }
      return n;
    };
    if (a == "--games") {
      o.games = static_cast<int>(number(0, 10000000));
      haveGames = true;
    } else if (a == "--seed") {
      o.seed = static_cast<uint64_t>(number(0, INT64_MAX));
      haveSeed = true;
    } else if (a == "--out") {
      out = value();
    } else if (a == "--three-player-share") {
      const char* v = value();
      char* end = nullptr;
      o.threePlayerShare = std::strtod(v, &end);
      // Rejects empty text, trailing characters, and values outside 0 to 1.
      if (end == v || *end || o.threePlayerShare < 0 || o.threePlayerShare > 1) {
        std::fprintf(stderr, "mjlog-gen: --three-player-share takes a number from 0 to 1\n");
        return 2;
      }
    } else if (a == "--damage") {
      o.damage = static_cast<int>(number(0, 1000000));
    } else if (a == "--damage-report") {
      report = value();
    } else if (a == "--start") {
      auto d = mjlog::ParseDate(value());
      if (!d) {
        std::fprintf(stderr, "mjlog-gen: --start takes a date YYYY/MM/DD\n");
        return 2;
      }
      o.startMinutes = *d;
    } else if (a == "--players") {
      o.players = static_cast<int>(number(3, 100000));
    } else if (a == "--shift-minutes") {
      o.shiftMinutes = static_cast<int>(number(-10000000, 10000000));
    } else if (a == "--provider-variant") {
      o.providerVariant = true;
    } else if (a == "--no-details") {
      o.details = false;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "mjlog-gen: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  // Both --games and --seed are required, since together they fix the output bytes.
  if (!haveGames || !haveSeed) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  mjlog::GeneratedLog log = mjlog::GenerateLog(o);
  // The log is written before the report, so a failed report still leaves the log file behind.
  if (!WriteFile(out, log)) {
    std::fprintf(stderr, "mjlog-gen: cannot write %s\n", out.empty() ? "standard output" : out.c_str());
    return 1;
  }
  if (o.damage > 0) {
    std::string text = mjlog::FormatDamageReport(log.damage);
    // Without --damage-report, the spot list goes to standard error so it stays out of a log sent
    // to standard output.
    if (report.empty()) {
      std::fputs(text.c_str(), stderr);
    } else {
      std::FILE* f = std::fopen(report.c_str(), "wb");
      if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "mjlog-gen: cannot write %s\n", report.c_str());
        return 1;
      }
    }
  }
  return 0;
}
