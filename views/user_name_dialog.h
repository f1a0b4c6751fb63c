// frmUserName: asks for the name of a new user. The name box takes at most
// 20 cp932 bytes (ten full-width characters); ＯＫ refuses what cannot name
// a user, with the reason, and keeps the dialog open.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace kobuto {

class UserNameDialog : public QDialog {
  Q_OBJECT
 public:
  explicit UserNameDialog(QWidget* parent = nullptr);

  QString UserName() const { return userName_; }
  void SetUserName(const QString& name) { userName_ = name; }

  // Fills the name box with UserName() and runs the dialog modally; true on
  // ＯＫ with an accepted name (then in UserName()).
  bool ShowDialog();
  // Everything ShowDialog does before running the dialog (tests open() it).
  void Prepare();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnOk();

  QString userName_;
  QLineEdit* txtUserName_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace kobuto
