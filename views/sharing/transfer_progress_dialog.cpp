/*
 * Progress reporting for server transfers. The transfer calls OnProgress, which creates a
 * QProgressDialog on its first call and then updates the label and bar on each call. It processes
 * pending events and returns false once キャンセル was pressed. The destructor disposes of the window.
 */
#include "views/sharing/transfer_progress_dialog.h"

#include <QApplication>
#include <QLocale>

namespace kobuto {

// The C locale groups thousands with commas, for example 12345 becomes "12,345". A total of zero
// or less is treated as unknown.
QString TransferBytesText(int64_t done, int64_t total) {
  QLocale c(QLocale::C);
  if (total > 0) {
    return QStringLiteral("%1 / %2 バイト").arg(c.toString(static_cast<qlonglong>(done)),
                                                c.toString(static_cast<qlonglong>(total)));
  }
  return QStringLiteral("%1 バイト").arg(c.toString(static_cast<qlonglong>(done)));
}

TransferProgressDialog::TransferProgressDialog(QWidget* parent) : parent_(parent) {}

TransferProgressDialog::~TransferProgressDialog() {
  if (dialog_) dialog_->deleteLater();
}

bool TransferProgressDialog::OnProgress(size_t index, int64_t done, int64_t total) {
  if (!dialog_) {
    // Built on the first report, so no window exists before a transfer starts. Auto close and auto
    // reset are off so reaching the maximum leaves the dialog as it is.
    dialog_ = new QProgressDialog(parent_);
    dialog_->setObjectName(QStringLiteral("dlgTransfer"));
    dialog_->setWindowTitle(QStringLiteral("Kobuto"));
    dialog_->setCancelButtonText(QStringLiteral("キャンセル"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(400);
    dialog_->setMinimumWidth(360);
  }
  dialog_->setLabelText(QStringLiteral("サーバと通信しています（%1 ファイル目）\n%2")
                            .arg(static_cast<qulonglong>(index + 1))
                            .arg(TransferBytesText(done, total)));
  if (total > 0) {
    // Kilobytes keep large files inside the bar's int range.
    dialog_->setRange(0, static_cast<int>(total / 1024 + 1));
    dialog_->setValue(static_cast<int>(done / 1024));
  } else {
    // A range of 0 to 0 shows Qt's busy indicator while the size is unknown.
    dialog_->setRange(0, 0);
  }
  // The dialog is application modal: only its キャンセル takes clicks here.
  QApplication::processEvents();
  // Returning false tells the transfer to stop.
  return !dialog_->wasCanceled();
}

}  // namespace kobuto
