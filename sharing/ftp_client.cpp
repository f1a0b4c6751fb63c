#include "sharing/ftp_client.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include "common/cp932.h"
#include "common/error_number.h"
#include "common/file_system.h"
#include "common/stdio_file.h"
#include "sharing/ftp_listing.h"

namespace kobuto {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Server paths are relative to the account's home folder, with or without
// a leading "/" (uploads name them with one): a server whose home is not its
// root must still find log/ and upd/ there.
std::string RelativePath(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return toAnsi(path);
}

struct CurlSlist {
  curl_slist* list = nullptr;
  ~CurlSlist() { curl_slist_free_all(list); }
  void Add(const std::string& s) { list = curl_slist_append(list, s.c_str()); }
};

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

class Session {
 public:
  explicit Session(FtpConnectionRec& c) : c_(c) {
    GlobalInit();
    c_.ErrorText.clear();
    c_.ErrorCode = 0;
    h_ = curl_easy_init();
  }
  ~Session() {
    if (h_) curl_easy_cleanup(h_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The options of every request of the session. 0 or kFtpOptionError.
  int32_t Setup() {
    if (!h_) return Fail(kFtpOptionError, "libcurl could not be started");
    curl_easy_reset(h_);
    errbuf_[0] = 0;
    bool ok = true;
    auto set = [&](CURLoption o, auto v) { ok = ok && curl_easy_setopt(h_, o, v) == CURLE_OK; };
    set(CURLOPT_ERRORBUFFER, errbuf_);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_USERNAME, c_.User.c_str());
    set(CURLOPT_PASSWORD, c_.Password.c_str());
    const long timeout = c_.TimeoutSeconds > 0 ? c_.TimeoutSeconds : 30;
    set(CURLOPT_CONNECTTIMEOUT, timeout);
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // A transfer that stalls for the time-out is given up.
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, timeout);
    // Paths go whole in each command, relative to the login folder.
    set(CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    long tls = c_.Tls == FtpTls::Require ? CURLUSESSL_ALL
               : c_.Tls == FtpTls::Auto  ? CURLUSESSL_TRY
                                         : CURLUSESSL_NONE;
    set(CURLOPT_USE_SSL, tls);
    // vsftpd makes every data connection resume the control connection's TLS
    // session; under TLS 1.3 libcurl's uploads do not ("522 SSL connection
    // failed: session reuse required"). TLS 1.2 resumes by session ID, and
    // every FTPS server speaks it.
    if (tls != CURLUSESSL_NONE) {
      set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
    }
    if (!c_.CaFile.empty()) set(CURLOPT_CAINFO, c_.CaFile.c_str());
    set(CURLOPT_HEADERFUNCTION, &Session::OnReply);
    set(CURLOPT_HEADERDATA, this);
    // libcurl's own default writes a body to standard output, and a request
    // without one (a size check) still sends its made-up headers there.
    set(CURLOPT_WRITEFUNCTION, &Session::Discard);
    if (!ok) return Fail(kFtpOptionError, "libcurl rejected an option");
    return 0;
  }

  std::string Url(std::string_view relativeCp932) const {
    std::string url = "ftp://" + c_.Host + ":" + std::to_string(c_.Port) + "/";
    size_t start = 0;
    while (start <= relativeCp932.size()) {
      size_t slash = relativeCp932.find('/', start);
      std::string_view part = relativeCp932.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
      char* escaped = curl_easy_escape(h_, part.data(), static_cast<int>(part.size()));
      if (escaped) {
        url += escaped;
        curl_free(escaped);
      }
      if (slash == std::string_view::npos) break;
      url += '/';
      start = slash + 1;
    }
    return url;
  }

  CURL* handle() { return h_; }
  const std::vector<std::string>& replies() const { return replies_; }
  void ClearReplies() { replies_.clear(); }

  // The code of a failed request: before the session stood, a connection or
  // a login failure; afterwards the operation's own code.
  int32_t Classify(CURLcode rc, int32_t operationCode) const {
    switch (rc) {
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
      case CURLE_COULDNT_CONNECT:
        return kFtpInternetError;
      case CURLE_LOGIN_DENIED:
      case CURLE_USE_SSL_FAILED:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_FTP_WEIRD_SERVER_REPLY:
        return kFtpConnectError;
      case CURLE_OPERATION_TIMEDOUT:
        return loggedIn_ ? operationCode : kFtpInternetError;
      default:
        return loggedIn_ ? operationCode : kFtpConnectError;
    }
  }

  int32_t Fail(int32_t code, CURLcode rc) {
    std::string curlText = errbuf_[0] ? std::string(errbuf_) : curl_easy_strerror(rc);
    return Fail(code, curlText + " (libcurl " + std::to_string(static_cast<int>(rc)) + ")");
  }

  int32_t Fail(int32_t code, const std::string& detail) {
    c_.ErrorCode = code;
    c_.ErrorText = GetFtpErrorMessage(code);
    if (!detail.empty()) c_.ErrorText += "\r\n" + detail;
    if (!replies_.empty()) c_.ErrorText += "\r\nサーバの応答: " + replies_.back();
    return code;
  }

  FtpConnectionRec& connection() { return c_; }

 private:
  static size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

  static size_t OnReply(char* data, size_t size, size_t n, void* user) {
    auto* self = static_cast<Session*>(user);
    std::string_view line(data, size * n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.size() >= 3 && line[0] >= '1' && line[0] <= '5') {
      // 230: logged in. Replies of the session's end say nothing new.
      if (line.substr(0, 3) == "230") self->loggedIn_ = true;
      self->replies_.push_back(fromAnsi(line));
      if (self->replies_.size() > 64) self->replies_.erase(self->replies_.begin());
    } else if (!line.empty() && line[0] == ' ') {
      self->features_ += std::string(line) + "\n";
    }
    return size * n;
  }

 public:
  std::string features_;
  bool loggedIn_ = false;

 private:
  FtpConnectionRec& c_;
  CURL* h_ = nullptr;
  char errbuf_[CURL_ERROR_SIZE] = {};
  std::vector<std::string> replies_;
};

size_t AppendToString(char* data, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  return size * n;
}

// The listing of folder: MLSD when the server announces MLST, else LIST.
int32_t ListFolder(FtpConnectionRec& connection, std::string_view folder,
                   std::string_view pattern, std::vector<FtpListEntry>& files) {
  files.clear();
  Session s(connection);
  if (int32_t rc = s.Setup()) return rc;
  CurlSlist feat;
  feat.Add("FEAT");
  curl_easy_setopt(s.handle(), CURLOPT_URL, s.Url("").c_str());
  curl_easy_setopt(s.handle(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(s.handle(), CURLOPT_QUOTE, feat.list);
  CURLcode rc = curl_easy_perform(s.handle());
  if (rc != CURLE_OK) return s.Fail(s.Classify(rc, kFtpDownloadError), rc);
  const bool mlsd = s.features_.find("MLST") != std::string::npos ||
                    s.features_.find("mlst") != std::string::npos;

  // The same handle keeps the session's connection.
  std::string dir = RelativePath(folder);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::string listing;
  if (int32_t r = s.Setup()) return r;
  curl_easy_setopt(s.handle(), CURLOPT_URL, s.Url(dir).c_str());
  if (mlsd) curl_easy_setopt(s.handle(), CURLOPT_CUSTOMREQUEST, "MLSD");
  curl_easy_setopt(s.handle(), CURLOPT_WRITEFUNCTION, &AppendToString);
  curl_easy_setopt(s.handle(), CURLOPT_WRITEDATA, &listing);
  // A listing is small; one far beyond any folder of logs is not read on.
  curl_easy_setopt(s.handle(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(64) << 20);
  rc = curl_easy_perform(s.handle());
  if (rc != CURLE_OK) return s.Fail(s.Classify(rc, kFtpDownloadError), rc);

  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::string ansiPattern = toAnsi(pattern);
  for (FtpListEntry& e : ParseFtpListing(listing, mlsd, utc.tm_year + 1900, utc.tm_mon + 1)) {
    if (e.isFile && FtpPatternMatches(ansiPattern, e.name)) files.push_back(std::move(e));
  }
  return 0;
}

struct DownloadState {
  FILE* file = nullptr;
  int64_t written = 0;
  int64_t limit = 0;
  bool tooLarge = false;
  bool writeFailed = false;
  int writeErrno = 0;
};

size_t WriteDownload(char* data, size_t size, size_t n, void* user) {
  auto* d = static_cast<DownloadState*>(user);
  const size_t bytes = size * n;
  // Also for a server that did not tell the size beforehand.
  if (d->written + static_cast<int64_t>(bytes) > d->limit) {
    d->tooLarge = true;
    return 0;
  }
  if (std::fwrite(data, 1, bytes, d->file) != bytes) {
    d->writeFailed = true;
    d->writeErrno = errno;
    return 0;
  }
  d->written += static_cast<int64_t>(bytes);
  return bytes;
}

struct ProgressState {
  FtpProgress* progress = nullptr;
  size_t index = 0;
  bool upload = false;
  bool cancelled = false;
  int64_t size = 0;  // a download's size, asked for before its transfer
};

int OnTransferInfo(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                   curl_off_t ulnow) {
  auto* p = static_cast<ProgressState*>(user);
  if (!p->progress) return 0;
  bool go = p->upload ? p->progress->OnProgress(p->index, ulnow, ultotal)
                      : p->progress->OnProgress(p->index, dlnow, dltotal > 0 ? dltotal : p->size);
  if (!go) p->cancelled = true;
  return go ? 0 : 1;
}

void SetProgress(Session& s, ProgressState& p) {
  curl_easy_setopt(s.handle(), CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(s.handle(), CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
  curl_easy_setopt(s.handle(), CURLOPT_XFERINFODATA, &p);
}

std::string ErrnoText(int e) { return std::string("ローカルファイル: ") + std::strerror(e); }

// Removes a temporary upload left on the server; failures are ignored, the
// session may be gone already.
void RemoveRemote(Session& s, const std::string& relative) {
  if (s.Setup() != 0) return;
  CurlSlist dele;
  dele.Add("*DELE " + relative);
  curl_easy_setopt(s.handle(), CURLOPT_URL, s.Url("").c_str());
  curl_easy_setopt(s.handle(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(s.handle(), CURLOPT_QUOTE, dele.list);
  curl_easy_perform(s.handle());
}

}  // namespace

int32_t GetFtpFileCount(FtpConnectionRec& connection, std::string_view folder,
                        std::string_view pattern, int32_t& count) {
  count = 0;
  std::vector<FtpListEntry> files;
  if (int32_t rc = ListFolder(connection, folder, pattern, files)) return rc;
  count = static_cast<int32_t>(files.size());
  return 0;
}

int32_t GetFtpFileList(FtpConnectionRec& connection, std::string_view folder,
                       std::string_view pattern, int32_t capacity,
                       std::vector<FtpFileInfoRec>& list, int32_t& count) {
  count = 0;
  list.clear();
  std::vector<FtpListEntry> files;
  if (int32_t rc = ListFolder(connection, folder, pattern, files)) return rc;
  for (const FtpListEntry& e : files) {
    if (count >= capacity) break;
    list.push_back(ToFileInfo(e));
    ++count;
  }
  return 0;
}

int32_t GetFtpFile(FtpConnectionRec& connection, std::span<FtpTransferRec> transfers,
                   FtpProgress* progress) {
  Session s(connection);
  for (FtpTransferRec& t : transfers) t.FileResult = kFtpDownloadError;
  const std::string tooLarge =
      "サイズが上限(" + std::to_string(connection.MaxDownloadBytes) + "バイト)を超えるため受け取りません。";
  for (size_t i = 0; i < transfers.size(); ++i) {
    FtpTransferRec& t = transfers[i];
    const std::string url = s.Url(RelativePath(t.RemotePath));
    // The size on its own request first, for the limit and the progress.
    // The transfer itself does not go by it: an upload renames its file over
    // the old one at any moment, and a transfer held to the old file's size
    // breaks off short of the new one, or cuts it short.
    if (int32_t rc = s.Setup()) return rc;
    curl_easy_setopt(s.handle(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(s.handle(), CURLOPT_NOBODY, 1L);
    CURLcode sized = curl_easy_perform(s.handle());
    // The file is not on the server: only this transfer fails.
    if (sized == CURLE_REMOTE_FILE_NOT_FOUND && s.loggedIn_) {
      s.ClearReplies();
      continue;
    }
    if (sized != CURLE_OK) return s.Fail(s.Classify(sized, kFtpDownloadError), sized);
    curl_off_t size = -1;
    curl_easy_getinfo(s.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    if (size > connection.MaxDownloadBytes) return s.Fail(kFtpDownloadError, tooLarge);

    if (int32_t rc = s.Setup()) return rc;
    const std::string part = t.LocalPath + ".part";
    File file(OpenStdioFile(part, "wb"));
    if (!file) return s.Fail(kFtpDownloadError, ErrnoText(errno));
    DownloadState d;
    d.file = file.get();
    d.limit = connection.MaxDownloadBytes;
    ProgressState p{progress, i, false, false, size > 0 ? static_cast<int64_t>(size) : 0};
    curl_easy_setopt(s.handle(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(s.handle(), CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    curl_easy_setopt(s.handle(), CURLOPT_WRITEFUNCTION, &WriteDownload);
    curl_easy_setopt(s.handle(), CURLOPT_WRITEDATA, &d);
    SetProgress(s, p);
    CURLcode rc = curl_easy_perform(s.handle());
    bool closed = std::fclose(file.release()) == 0;
    if (rc == CURLE_OK && closed) {
      if (int32_t moved = CurrentFileSystem().Rename(part, t.LocalPath)) {
        CurrentFileSystem().Remove(part);
        return s.Fail(kFtpDownloadError, ErrorText(moved));
      }
      t.FileResult = 0;
      continue;
    }
    CurrentFileSystem().Remove(part);
    if (rc == CURLE_OK) return s.Fail(kFtpDownloadError, ErrnoText(errno));
    if (p.cancelled) return s.Fail(kFtpCancelled, std::string());
    if (d.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) return s.Fail(kFtpDownloadError, tooLarge);
    if (d.writeFailed) return s.Fail(kFtpDownloadError, ErrnoText(d.writeErrno));
    // The file is not on the server: only this transfer fails.
    if (rc == CURLE_REMOTE_FILE_NOT_FOUND && s.loggedIn_) {
      s.ClearReplies();
      continue;
    }
    return s.Fail(s.Classify(rc, kFtpDownloadError), rc);
  }
  return 0;
}

int32_t PutFtpFile(FtpConnectionRec& connection, std::span<FtpTransferRec> transfers,
                   FtpProgress* progress) {
  Session s(connection);
  for (FtpTransferRec& t : transfers) t.FileResult = kFtpUploadError;
  for (size_t i = 0; i < transfers.size(); ++i) {
    FtpTransferRec& t = transfers[i];
    if (int32_t rc = s.Setup()) return rc;
    File file(OpenStdioFile(t.LocalPath, "rb"));
    if (!file) return s.Fail(kFtpUploadError, ErrnoText(errno));
    uint64_t size = 0;
    if (int32_t rc = CurrentFileSystem().FileSize(t.LocalPath, &size)) {
      return s.Fail(kFtpUploadError, ErrorText(rc));
    }
    const std::string target = RelativePath(t.RemotePath);
    const std::string part = target + ".part";
    ProgressState p{progress, i, true, false};
    curl_easy_setopt(s.handle(), CURLOPT_URL, s.Url(part).c_str());
    curl_easy_setopt(s.handle(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(s.handle(), CURLOPT_READDATA, file.get());
    curl_easy_setopt(s.handle(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    SetProgress(s, p);
    CURLcode rc = curl_easy_perform(s.handle());
    int32_t code = 0;
    if (rc != CURLE_OK) {
      code = p.cancelled ? kFtpCancelled : s.Classify(rc, kFtpUploadError);
      p.cancelled ? s.Fail(code, std::string()) : s.Fail(code, rc);
    } else {
      // A data connection torn down early can cost the server the file's
      // tail while it still reports success: the size it holds decides.
      curl_off_t held = -1;
      if (s.Setup() == 0) {
        curl_easy_setopt(s.handle(), CURLOPT_URL, s.Url(part).c_str());
        curl_easy_setopt(s.handle(), CURLOPT_NOBODY, 1L);
        rc = curl_easy_perform(s.handle());
        if (rc == CURLE_OK) curl_easy_getinfo(s.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &held);
      }
      if (held != static_cast<curl_off_t>(size)) {
        code = kFtpUploadError;
        s.Fail(code, "サーバに届いたファイルのサイズが違います（" + std::to_string(held) + " / " +
                         std::to_string(size) + " バイト）。");
      } else {
        CurlSlist rename;
        rename.Add("RNFR " + part);
        rename.Add("RNTO " + target);
        s.Setup();
        curl_easy_setopt(s.handle(), CURLOPT_URL, s.Url("").c_str());
        curl_easy_setopt(s.handle(), CURLOPT_NOBODY, 1L);
        curl_easy_setopt(s.handle(), CURLOPT_QUOTE, rename.list);
        rc = curl_easy_perform(s.handle());
        if (rc == CURLE_OK) {
          t.FileResult = 0;
          continue;
        }
        code = s.Classify(rc, kFtpUploadError);
        s.Fail(code, rc);
      }
    }
    if (s.loggedIn_) {
      std::string text = connection.ErrorText;
      RemoveRemote(s, part);
      connection.ErrorText = text;
      connection.ErrorCode = code;
    }
    return code;
  }
  return 0;
}

}  // namespace kobuto
