/*
 * Runs the user-choice dialog. The constructor builds the list and the button column, and Prepare
 * resets the result, shows or hides the edit buttons and fills the list from userFolder_. exec
 * then waits for ＯＫ, a double-click or キャンセル. Creating and deleting users go through helpers that
 * work on the folder, after which the list is refilled. LoginUser wraps the whole run and writes
 * the choice into a LoginInfo.
 */
#include "views/login_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/login_info.h"
#include "app/program_folders.h"
#include "views/app_entry.h"
#include "views/user_name_dialog.h"

namespace kobuto {

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowTitle(QString::fromUtf8("ユーザ選択"));

  auto* prompt = new QLabel(QString::fromUtf8("ユーザを選択してください。"), this);
  prompt->setObjectName(QStringLiteral("lblMessage"));

  lstUserList_ = new QListWidget(this);
  lstUserList_->setObjectName(QStringLiteral("lstUserList"));
  lstUserList_->setSelectionMode(QAbstractItemView::SingleSelection);
  prompt->setBuddy(lstUserList_);

  ok_ = new QPushButton(QString::fromUtf8("ＯＫ"), this);
  ok_->setObjectName(QStringLiteral("btnAns_0"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8("キャンセル"), this);
  cancel_->setObjectName(QStringLiteral("btnAns_1"));
  btnCreate_ = new QPushButton(QString::fromUtf8("ユーザ作成"), this);
  btnCreate_->setObjectName(QStringLiteral("btnCreate"));
  btnDelete_ = new QPushButton(QString::fromUtf8("ユーザ削除"), this);
  btnDelete_->setObjectName(QStringLiteral("btnDelete"));
  // Only ＯＫ answers Enter: Enter on the list must choose, never create or delete.
  for (QPushButton* b : {cancel_, btnCreate_, btnDelete_}) b->setAutoDefault(false);

  connect(ok_, &QPushButton::clicked, this, &LoginDialog::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnCreate_, &QPushButton::clicked, this, &LoginDialog::OnCreate);
  connect(btnDelete_, &QPushButton::clicked, this, &LoginDialog::OnDelete);
  connect(lstUserList_, &QListWidget::itemDoubleClicked, this, &LoginDialog::OnOk);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addSpacing(16);
  buttons->addWidget(btnCreate_);
  buttons->addWidget(btnDelete_);
  buttons->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(lstUserList_, 1);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addLayout(body);

  // Tab order follows the screen: list, then the button column from top to bottom.
  setTabOrder(lstUserList_, ok_);
  setTabOrder(ok_, cancel_);
  setTabOrder(cancel_, btnCreate_);
  setTabOrder(btnCreate_, btnDelete_);
  resize(360, 260);
}

void LoginDialog::Prepare(bool showEditButtons) {
  // Clears any earlier result, so a dialog run with open() that is read before it is answered
  // counts as rejected.
  setResult(QDialog::Rejected);
  btnCreate_->setVisible(showEditButtons);
  btnDelete_->setVisible(showEditButtons);
  // Selects the user already set with SetUserName, when that user is in the list.
  ShowUserList(userName_.toStdString());
}

bool LoginDialog::ShowDialog(bool showEditButtons) {
  Prepare(showEditButtons);
  return exec() == QDialog::Accepted;
}

void LoginDialog::ShowUserList(const std::string& selectName) {
  // The qualified name calls the free helper, not this member; it fills users_ with the names and
  // the selected index.
  kobuto::ShowUserList(userFolder_, selectName, users_);
  lstUserList_->clear();
  for (const std::string& name : users_.names) lstUserList_->addItem(QString::fromStdString(name));
  if (users_.CanChoose()) lstUserList_->setCurrentRow(users_.selected);
  ok_->setEnabled(users_.CanChoose());
  btnDelete_->setEnabled(users_.CanChoose());
  // Focus goes where Enter is useful: the list when a user exists, otherwise ユーザ作成 if it is shown,
  // otherwise キャンセル.
  if (users_.CanChoose()) {
    lstUserList_->setFocus();
  } else if (!btnCreate_->isHidden()) {
    btnCreate_->setFocus();
  } else {
    cancel_->setFocus();
  }
}

// Each time the dialog appears, the list gets focus again when a user can be chosen.
void LoginDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (users_.CanChoose()) lstUserList_->setFocus();
}

// A current item that is not selected gives an empty name, so ＯＫ and ユーザ削除 then do nothing.
QString LoginDialog::SelectedName() const {
  QListWidgetItem* item = lstUserList_->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

// Also reached by a double-click; with no selection the dialog stays open.
void LoginDialog::OnOk() {
  const QString name = SelectedName();
  if (name.isEmpty()) return;
  userName_ = name;
  accept();
}

// The name dialog is made once and cleared on every use; if it is cancelled, nothing changes.
void LoginDialog::OnCreate() {
  if (!userNameDialog_) userNameDialog_ = new UserNameDialog(this);
  userNameDialog_->SetUserName(QString());
  if (!userNameDialog_->ShowDialog()) return;
  std::string created;
  if (CreateUserFromName(userFolder_, userNameDialog_->UserName().toStdString(), created)) {
    // Selects the name CreateUserFromName reports, which need not be the text as typed.
    ShowUserList(created);
  }
}

void LoginDialog::OnDelete() {
  const QString name = SelectedName();
  if (name.isEmpty()) return;
  // After a deletion, the empty name makes the list select its first user.
  if (AskAndDeleteUser(userFolder_, name.toStdString())) ShowUserList(std::string());
}

// Returns kTrue or kFalse. On cancel only info.Selected is cleared; on ＯＫ the whole of info is
// rebuilt from the chosen folder and name.
int32_t LoginUser(LoginInfo& info, bool showEditButtons, QWidget* parent) {
  LoginDialog dialog(parent);
  dialog.SetUserFolder(UsersRootFolder());
  // Switching users starts on the current one; at start-up nobody is chosen yet.
  dialog.SetUserName(info.Selected ? QString::fromStdString(info.UserName) : QString());
  if (!dialog.ShowDialog(showEditButtons)) {
    info.Selected = kFalse;
    return kFalse;
  }
  info = MakeLoginInfo(dialog.UserFolder(), dialog.UserName().toStdString());
  return kTrue;
}

}  // namespace kobuto
