// frmPassword: asks for the download password of a protected log. The box
// takes 8 cp932 bytes and shows "*"; ＯＫ refuses a blank password.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace kobuto {

class PasswordDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PasswordDialog(QWidget* parent = nullptr);

  void setPassword(const std::string& password) { password_ = password; }
  const std::string& password() const { return password_; }

  // Fills the box with the password and runs modally; true on ＯＫ.
  bool ShowDialog();
  void Prepare();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnOk();

  std::string password_;
  bool ok_ = false;
  QLineEdit* txtPassword_ = nullptr;
};

// A line edit's typing limit in cp932 bytes (the box's maximum length less
// one), as the sharing dialogs' boxes have it: a key that would go past it is
// refused, and any other change of the text (the input method's text, a
// paste, a text set by the program) is cut back to it.
void LimitBoxBytes(QLineEdit* box, int maxLength);

}  // namespace kobuto
