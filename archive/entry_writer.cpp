#include "archive/entry_writer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "archive/codec.h"
#include "archive/stored_bytes.h"
#include "archive/system_error.h"

namespace tamaki {
namespace {

// The entry's file as the decoder's output; keeps the first write error.
class EntryFile : public DecodeOutput {
 public:
  explicit EntryFile(WritableFile& file) : file_(file) {}

  bool Write(std::span<const uint8_t> bytes) override {
    if (error_ == 0) error_ = file_.Append(bytes);
    return error_ == 0;
  }

  bool ReadBack(uint64_t pos, std::span<uint8_t> out) override {
    if (error_ != 0) return false;
    size_t got = 0;
    error_ = file_.ReadAt(pos, out.size(), out.data(), &got);
    if (error_ == 0 && got != out.size()) error_ = kErrorHandleEof;
    return error_ == 0;
  }

  int32_t error() const { return error_; }

 private:
  WritableFile& file_;
  int32_t error_ = 0;
};

Status Failed(const StoredBytes& in, const EntryFile& out) {
  if (in.error() != 0) return Status::Of(TAMAKI_READ_FAILED, in.error());
  return Status::System(out.error() != 0 ? out.error() : kErrorGeneralFailure);
}

Status CopyStored(StoredBytes& in, EntryFile& out) {
  std::vector<uint8_t> piece(kPieceSize);
  for (;;) {
    size_t got = 0;
    if (!in.Read(piece.data(), piece.size(), &got)) return Failed(in, out);
    if (got == 0) return Status::Of(TAMAKI_OK);
    if (!out.Write({piece.data(), got})) return Failed(in, out);
  }
}

Status Expand(StoredBytes& in, uint64_t size, EntryFile& out) {
  const StreamDecodeResult r = DecodeStream(in, size, out);
  if (r.status == DecodeStatus::kOk) return Status::Of(TAMAKI_OK);
  if (r.status == DecodeStatus::kStopped) return Failed(in, out);
  // A stream that ends long before its size would make the rest of the
  // file up from nothing.
  if (r.ran_dry) return Status::Of(TAMAKI_ENTRY_DAMAGED);
  const std::vector<uint8_t> zeros(static_cast<size_t>(std::min<uint64_t>(kPieceSize, size - r.written)));
  for (uint64_t left = size - r.written; left > 0;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(left, zeros.size()));
    if (!out.Write({zeros.data(), n})) return Failed(in, out);
    left -= n;
  }
  return Status::Of(TAMAKI_OK);
}

}  // namespace

Status WriteEntry(FileEnv& env, ReadableFile& archive, uint64_t offset,
                  const DirectoryRecord& record, const std::string& path) {
  // Beside the final file, so that the rename stays on one file system; a
  // short fixed name, so that a long entry name still leaves room for it.
  const std::string prefix = path.substr(0, path.rfind('/') + 1) + ".tamaki-";
  std::unique_ptr<WritableFile> file;
  std::string temp;
  if (const int32_t err = env.CreateTempFile(prefix, &file, &temp)) return Status::System(err);

  StoredBytes in(archive, offset, record.stored_size);
  EntryFile out(*file);
  Status s = record.method == kMethodStored ? CopyStored(in, out) : Expand(in, record.size, out);
  if (const int32_t err = file->Close(); s.ok() && err != 0) s = Status::System(err);
  file.reset();
  if (s.ok()) {
    if (const int32_t err = env.Rename(temp, path)) s = Status::System(err);
  }
  if (!s.ok()) env.Remove(temp);
  return s;
}

}  // namespace tamaki
