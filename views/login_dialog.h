// frmLogin: the user choice. Lists the users below UserFolder(); at start-up
// it can also create and delete users.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "app/login_logic.h"

class QListWidget;
class QPushButton;

namespace kobuto {

class UserNameDialog;

class LoginDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LoginDialog(QWidget* parent = nullptr);

  // The chosen user, and the folder that holds the user folders.
  QString UserName() const { return userName_; }
  void SetUserName(const QString& name) { userName_ = name; }
  std::string UserFolder() const { return userFolder_; }
  void SetUserFolder(const std::string& folder) { userFolder_ = folder; }

  // Runs the dialog modally; true when a user was chosen (UserName()).
  // showEditButtons shows ユーザ作成 and ユーザ削除.
  bool ShowDialog(bool showEditButtons);
  // Everything ShowDialog does before running the dialog (tests open() it).
  void Prepare(bool showEditButtons);

  // Refills the list, selecting selectName or else the first user; ＯＫ and
  // ユーザ削除 are enabled only when there is a user.
  void ShowUserList(const std::string& selectName);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnOk();
  void OnCreate();
  void OnDelete();
  QString SelectedName() const;

  QString userName_;
  std::string userFolder_;
  UserChoiceList users_;
  QListWidget* lstUserList_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* btnCreate_ = nullptr;
  QPushButton* btnDelete_ = nullptr;
  UserNameDialog* userNameDialog_ = nullptr;  // made on first use, then reused
};

}  // namespace kobuto
