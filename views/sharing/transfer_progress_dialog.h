// The progress of a transfer to or from the log server: bytes so far and
// a キャンセル button that stops it. Shown only once a transfer runs for a
// moment, so that small files do not flash a window.
#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include "sharing/ftp_client.h"

namespace kobuto {

// "12,345 / 67,890 バイト", or without the total while it is unknown.
QString TransferBytesText(int64_t done, int64_t total);

class TransferProgressDialog : public FtpProgress {
 public:
  explicit TransferProgressDialog(QWidget* parent);
  ~TransferProgressDialog() override;

  bool OnProgress(size_t index, int64_t done, int64_t total) override;

  QProgressDialog* dialog() const { return dialog_; }

 private:
  QPointer<QWidget> parent_;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace kobuto
