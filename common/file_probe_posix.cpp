/*
 * Classifies a path with stat, then reads up to headBytes from a regular file through a
 * non-blocking descriptor, checking its kind again with fstat.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/error_number.h"
#include "common/file_probe.h"

namespace kobuto {

int32_t ProbeFile(const std::string& path, size_t headBytes, FileProbe* probe) {
  *probe = FileProbe();
  struct stat st;
  // stat follows symbolic links, so a link reads as the kind of its target.
  if (::stat(path.c_str(), &st) != 0) return ErrorFromErrno(errno);
  if (S_ISDIR(st.st_mode)) {
    probe->kind = FileKind::Folder;
    return 0;
  }
  if (!S_ISREG(st.st_mode)) {
    probe->kind = FileKind::Special;
    return 0;
  }
  // Without blocking, should the name have become a FIFO since.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  // Checks the opened file again, since the name may have changed after stat; the size is then
  // taken from this fstat.
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::string head(headBytes, '\0');
  size_t got = 0;
  while (regular && got < head.size()) {
    ssize_t r = ::read(fd, head.data() + got, head.size() - got);
    if (r < 0 && errno == EINTR) continue;
    // A read error ends the reading but still returns 0, with readError set and head holding the
    // bytes read so far.
    if (r < 0) probe->readError = ErrorFromErrno(errno);
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  if (!regular) {
    probe->kind = FileKind::Special;
    probe->readError = 0;
    return 0;
  }
  head.resize(got);
  probe->head = std::move(head);
  probe->size = static_cast<uint64_t>(st.st_size);
  return 0;
}

}  // namespace kobuto
