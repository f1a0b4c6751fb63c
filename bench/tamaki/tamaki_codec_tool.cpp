// tamaki-codec: the bare block codec on whole files, for comparing with
// other compressors process for process.
//   tamaki-codec encode IN OUT
//   tamaki-codec decode IN OUT SIZE      (SIZE: the uncompressed size)
//   tamaki-codec gen-log BYTES OUT [SEED] (a generated score log)
//   tamaki-codec gen-random BYTES OUT    (fixed random bytes)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "archive/codec.h"
#include "score_log_generator.h"

namespace {

// Opening at the end lets tellg give the file size. A file that cannot be opened ends the process
// with status 1.
std::vector<uint8_t> Read(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    std::fprintf(stderr, "tamaki-codec: cannot read %s\n", path);
    std::exit(1);
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void Write(const char* path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The stream state is checked after writing, so both a failed open and a failed write exit with
  // status 1.
  if (!out) {
    std::fprintf(stderr, "tamaki-codec: cannot write %s\n", path);
    std::exit(1);
  }
}

}  // namespace

// Each command is chosen by its name and an exact argument count. Anything else prints the usage
// and returns 2.
int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "encode" && argc == 4) {
    const std::vector<uint8_t> in = Read(argv[2]);
    const std::vector<uint8_t> out = tamaki::EncodeBlock(in);
    Write(argv[3], out.data(), out.size());
    return 0;
  }
  if (command == "decode" && argc == 5) {
    const std::vector<uint8_t> in = Read(argv[2]);
    // The output buffer is as large as SIZE says. The file written always has that many bytes
    // whatever the status, and the status becomes the exit code.
    std::vector<uint8_t> out(std::strtoull(argv[4], nullptr, 10));
    const tamaki::DecodeStatus status = tamaki::DecodeBlock(in, out);
    Write(argv[3], out.data(), out.size());
    return static_cast<int>(status);
  }
  if (command == "gen-log" && (argc == 4 || argc == 5)) {
    const std::string log = tamaki::bench::GenerateScoreLog(
        std::strtoull(argv[2], nullptr, 10), argc == 5 ? std::strtoul(argv[4], nullptr, 10) : 1);
    Write(argv[3], log.data(), log.size());
    return 0;
  }
  if (command == "gen-random" && argc == 4) {
    std::vector<uint8_t> bytes(std::strtoull(argv[2], nullptr, 10));
    // The fixed seed makes a given BYTES always produce the same file; each byte is the top byte
    // of a 64-bit draw.
    std::mt19937_64 rng(12345);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng() >> 56);
    Write(argv[3], bytes.data(), bytes.size());
    return 0;
  }
  std::fprintf(stderr,
               "usage: tamaki-codec encode IN OUT | decode IN OUT SIZE | gen-log BYTES OUT [SEED] |"
               " gen-random BYTES OUT\n");
  // Exit status 2 marks a usage error, apart from the 1 that Read and Write use for file errors.
  return 2;
}
