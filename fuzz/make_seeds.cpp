// Writes the seed corpora of the fuzz targets: codec streams of typical
// blocks and small archives, including ones with odd entries.
#include <cstdio>
#include <string>
#include <vector>

#include "archive/archive_layout.h"
#include "archive/codec.h"
#include "archive/crc16.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the characters of s as bytes; a std::string built with an explicit length keeps any
// embedded NUL.
Bytes Of(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Writes b to path as a binary file; when the file cannot be opened, the seed is skipped without a
// message.
void Save(const std::string& path, const Bytes& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

struct Entry {
  std::string name;
  Bytes contents;
  // True keeps the contents as they are (method 1); false stores the encoded block (method 0).
  bool store;
  int64_t declared = -1;  // the size the directory claims, when not the contents'
};

// Lays out the header, then the encoded directory, then each entry's stored bytes in entry order.
// directory_size is the encoded directory's length, and each record's check value is computed over
// the stored bytes, not the raw contents.
Bytes Archive(const std::vector<Entry>& entries) {
  Bytes directory(entries.size() * tamaki::kRecordSize);
  Bytes data;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Bytes stored = entries[i].store ? entries[i].contents : tamaki::EncodeBlock(entries[i].contents);
    tamaki::DirectoryRecord r;
    r.index = int32_t(i);
    r.source_path = "C:\\work\\" + entries[i].name;
    r.relative_name = entries[i].name;
    r.time_stamp = "20240101120000";
    // A negative declared value means the real contents size is used; 1 << 30 still fits the
    // 32-bit field.
    r.size = uint32_t(entries[i].declared >= 0 ? entries[i].declared : int64_t(entries[i].contents.size()));
    r.stored_size = uint32_t(stored.size());
    r.check_value = tamaki::Crc16(stored);
    r.method = entries[i].store ? 1 : 0;
    tamaki::WriteRecord(r, directory.data() + i * tamaki::kRecordSize);
    data.insert(data.end(), stored.begin(), stored.end());
  }
  const Bytes packed = tamaki::EncodeBlock(directory);
  tamaki::ArchiveHeader h;
  h.entry_count = uint32_t(entries.size());
  h.directory_size = uint32_t(packed.size());
  Bytes out(tamaki::kHeaderSize);
  tamaki::WriteHeader(h, out.data());
  out.insert(out.end(), packed.begin(), packed.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_seeds DECODE_DIR UNPACK_DIR\n");
    return 2;
  }
  const std::string decode_dir = argv[1], unpack_dir = argv[2];
  const std::string log =
      "===== east round: ranking table 64 start 2016/01/01 00:43 =====\r\n"
      "  points 25000 [1]you R1500 [2]right R1500 [3]across R1500 [4]left R1500\r\n"
      "  east 1 0 honba (riichi 0) across 2600 left -2600\r\n"
      "    40 fu 2 han ron tanyao riichi\r\n";
  // The blocks are empty, single-byte, repetitive and log-like; the tripled log repeats at
  // distances longer than the small window.
  const std::vector<std::string> blocks = {"", "a", "abc", "aaaaaa", "babbabab", std::string(300, 'a'),
                                           log, log + log + log};
  int n = 0;
  for (const std::string& b : blocks) {
    const Bytes stream = tamaki::EncodeBlock(Of(b));
    // Block size, then the streamed decoder's window (65 bytes).
    Bytes seed = {uint8_t(b.size()), uint8_t(b.size() >> 8), uint8_t(b.size() >> 16), 1};
    seed.insert(seed.end(), stream.begin(), stream.end());
    Save(decode_dir + "/seed" + std::to_string(n++), seed);
  }
  Save(unpack_dir + "/one", Archive({{"mjscore.txt", Of(log), false}}));
  Save(unpack_dir + "/tree", Archive({{"a.txt", Of("alpha"), false},
                                      {"sub\\b.txt", Of(log), false},
                                      {"sub\\deep\\c.dat", Of(std::string("Qx4\0x", 5)), true},
                                      {"empty", Bytes(), false}}));
  // An archive with no entries holds only the header and an encoded empty directory.
  Save(unpack_dir + "/none", Archive({}));
  // This name steps above the destination, to exercise the unpacker's containment check.
  Save(unpack_dir + "/traversal", Archive({{"..\\x.txt", Of("x"), false}}));
  // Sizes that are claimed, not held.
  Save(unpack_dir + "/declared_2p30", Archive({{"big.bin", Bytes(), false, int64_t(1) << 30}}));
  Save(unpack_dir + "/declared_past_end", Archive({{"log.txt", Of(log), false, int64_t(log.size()) + 100}}));
  // 3 MiB of one byte encodes small, yet stays under the unpack fuzzer's 4 MiB entry limit.
  Save(unpack_dir + "/bomb_within_limits", Archive({{"z.bin", Bytes(3 << 20, 'z'), false}}));
  return 0;
}
