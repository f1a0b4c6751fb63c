// frmVersion: the version line and the read-me shipped with the program.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kobuto {

class VersionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit VersionDialog(QWidget* parent = nullptr);

  // Fills the dialog and runs it modally. Always 0.
  int16_t ShowDialog();
  // Everything ShowDialog does before running the dialog (tests open() it):
  // the version line, and the read-me of the program folder when there is
  // one; without it the dialog shrinks to the version line.
  void Prepare();

 private:
  QLabel* lblName_ = nullptr;
  QPlainTextEdit* txtReadMe_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

}  // namespace kobuto
