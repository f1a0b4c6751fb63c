/*
 * A prompt for a new user's name. A validator refuses any edit that would make the name too long.
 * Prepare loads userName_ into the box and selects it. OnOk lets CheckUserName judge the text and
 * stores the name it returns. A key filter turns Enter into OnOk when EnterAcceptsUserName allows
 * it.
 */
#include "views/user_name_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "app/login_logic.h"
#include "app/users.h"

namespace kobuto {
namespace {

// Refuses every edit, typed or pasted, that would make the name longer than
// a user name may be, counting the characters' cp932 bytes.
class UserNameLengthValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    // Invalid makes the line edit refuse the edit and keep its previous text. The cursor position
    // is not used.
    return FitsUserNameLength(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

UserNameDialog::UserNameDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmUserName"));
  setWindowTitle(QString::fromUtf8("ユーザ名入力"));

  auto* prompt = new QLabel(QString::fromUtf8("ユーザ名を入力してください。"), this);
  prompt->setObjectName(QStringLiteral("lblMessage"));
  auto* limit = new QLabel(QString::fromUtf8("(全角10文字まで)"), this);
  limit->setObjectName(QStringLiteral("lblLimit"));

  txtUserName_ = new QLineEdit(this);
  txtUserName_->setObjectName(QStringLiteral("txtUserName"));
  // Parented to the box, so it is deleted along with it.
  txtUserName_->setValidator(new UserNameLengthValidator(txtUserName_));
  txtUserName_->installEventFilter(this);
  // The buddy lets the label's shortcut move focus to the box.
  prompt->setBuddy(txtUserName_);

  ok_ = new QPushButton(QString::fromUtf8("ＯＫ"), this);
  ok_->setObjectName(QStringLiteral("btnAns_0"));
  auto* cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
  cancel->setObjectName(QStringLiteral("btnAns_1"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &UserNameDialog::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(txtUserName_);
  layout->addWidget(limit);
  layout->addLayout(buttons);

  setTabOrder(txtUserName_, ok_);
  setTabOrder(ok_, cancel);
  setMinimumWidth(300);
}

void UserNameDialog::Prepare() {
  // Resets the result so that callers who open() the dialog and read result() do not see an
  // Accepted left over from an earlier run.
  setResult(QDialog::Rejected);
  txtUserName_->setText(userName_);
  // Selected, so typing replaces the previous name.
  txtUserName_->selectAll();
  txtUserName_->setFocus();
}

bool UserNameDialog::ShowDialog() {
  Prepare();
  return exec() == QDialog::Accepted;
}

void UserNameDialog::OnOk() {
  std::string name;
  // CheckUserName fills name with the form to keep, which may differ from the typed text. On
  // refusal the box regains focus, userName_ stays unchanged and the dialog stays open.
  if (!CheckUserName(txtUserName_->text().toStdString(), name)) {
    txtUserName_->setFocus();
    return;
  }
  userName_ = QString::fromStdString(name);
  accept();
}

bool UserNameDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtUserName_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter on a blank box is dropped rather than answered with a message.
      if (EnterAcceptsUserName(txtUserName_->text().toStdString())) OnOk();
      // Swallowed either way, so Enter never falls through to the default button and skips the
      // check above.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kobuto
