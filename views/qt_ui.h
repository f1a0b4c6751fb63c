// The Ui of the desktop program: Qt message boxes, the wait cursor and a
// progress dialog counting games. Installed with ScopedUi by main().
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/ui.h"

class QMessageBox;
class QWidget;

namespace kobuto {

// The message box QtUi shows, ready to exec(): caption, icon, the buttons
// asked for with the first one as default, and Esc on Cancel or No.
QMessageBox* MakeMessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                            MsgButtons buttons, QWidget* parent);

// The progress dialog's count line: "1,234 試合" or "1,234 / 5,678 試合".
QString ProgressCountText(int64_t done, int64_t total);

class QtUi : public Ui {
 public:
  QtUi();
  ~QtUi() override;

  MsgAnswer ShowMessage(std::string_view text, std::string_view caption, MsgIcon icon,
                        MsgButtons buttons) override;
  MsgAnswer AskQuestion(std::string_view text, std::string_view caption, MsgIcon icon,
                        MsgButtons buttons, MsgAnswer defaultAnswer) override;
  void SetBusy(bool busy) override;
  void ShowProgress(std::string_view what, int64_t done, int64_t total) override;
  void EndProgress() override;

  // The progress dialog while one is open (tests), else null.
  QProgressDialog* progressDialog() const { return progress_; }
  int busyDepth() const { return busyDepth_; }

 private:
  MsgAnswer RunBox(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons, std::optional<MsgAnswer> defaultAnswer);

  int busyDepth_ = 0;
  QPointer<QProgressDialog> progress_;
  // Repaints are spaced out: an analysis reports every game, and painting
  // each of them would cost more than the analysis.
  QElapsedTimer sincePaint_;
};

}  // namespace kobuto
