/*
 * The upload form. It has a login group (user, password, a change-password check and the new
 * password) and a download group (a password-required check and the download password). Prepare
 * fills the boxes from ftp_ through UploadFormFromSettings, and form() reads them back. CheckInput
 * enables the two dependent password boxes as CheckUploadInput decides. OnUpload passes the form
 * to CheckUpload with a progress dialog. ShowDialog writes the form back into ftp_ only when that
 * upload succeeded, so a cancelled dialog leaves the settings unchanged.
 */
#include "views/sharing/upload_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "views/sharing/password_dialog.h"
#include "views/sharing/transfer_progress_dialog.h"

namespace kobuto {

UploadDialog::UploadDialog(const LogServerSettings& server, const std::string& folder, QWidget* parent)
    : QDialog(parent), server_(server), folder_(folder) {
  setObjectName("frmUpload");
  setWindowTitle(QString::fromUtf8(kUploadCaption));
  setModal(true);
  // Passwords show as "*", as users of the other installations know them.
  setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

  auto* login = new QGroupBox(QStringLiteral("サーバへのログイン"), this);
  txtUserName_ = new QLineEdit(login);
  txtUserName_->setObjectName("txtUserName");
  LimitBoxBytes(txtUserName_, kUploadUserNameMaxLength);
  // txtPassword_[0] is the login password, [1] the new password and [2] the download password.
  // Each takes its group as parent when its layout adds it.
  for (int i = 0; i < 3; ++i) {
    txtPassword_[i] = new QLineEdit(this);
    txtPassword_[i]->setObjectName(QStringLiteral("txtPassword_%1").arg(i));
    txtPassword_[i]->setEchoMode(QLineEdit::Password);
    LimitBoxBytes(txtPassword_[i], kPasswordMaxLength);
  }
  chkNewPwd_ = new QCheckBox(QStringLiteral("パスワードを変更する"), login);
  chkNewPwd_->setObjectName("chkNewPwd");
  auto* loginLayout = new QGridLayout(login);
  loginLayout->addWidget(new QLabel(QStringLiteral("ユーザ"), login), 0, 0);
  loginLayout->addWidget(txtUserName_, 0, 1);
  loginLayout->addWidget(new QLabel(QStringLiteral("パスワード"), login), 1, 0);
  loginLayout->addWidget(txtPassword_[0], 1, 1);
  loginLayout->addWidget(chkNewPwd_, 2, 0, 1, 2);
  loginLayout->addWidget(new QLabel(QStringLiteral("新しいパスワード"), login), 3, 0);
  loginLayout->addWidget(txtPassword_[1], 3, 1);
  loginLayout->setColumnStretch(1, 1);

  auto* download = new QGroupBox(QStringLiteral("ダウンロード条件"), this);
  chkUsePwd_ = new QCheckBox(QStringLiteral("ＤＬにパスワードを必要とする。"), download);
  chkUsePwd_->setObjectName("chkUsePwd");
  auto* downloadLayout = new QGridLayout(download);
  downloadLayout->addWidget(chkUsePwd_, 0, 0, 1, 2);
  downloadLayout->addWidget(new QLabel(QStringLiteral("ＤＬパスワード"), download), 1, 0);
  downloadLayout->addWidget(txtPassword_[2], 1, 1);
  downloadLayout->setColumnStretch(1, 1);

  cmdUpload_ = new QPushButton(QStringLiteral("アップロード"), this);
  cmdUpload_->setObjectName("cmdUpload");
  auto* cmdExit = new QPushButton(QStringLiteral("閉じる"), this);
  cmdExit->setObjectName("cmdExit");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdUpload_);
  buttons->addWidget(cmdExit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(login);
  layout->addWidget(download);
  layout->addLayout(buttons);
  setMinimumWidth(380);

  // The tab order follows the on-screen order across both groups.
  setTabOrder(txtUserName_, txtPassword_[0]);
  setTabOrder(txtPassword_[0], chkNewPwd_);
  setTabOrder(chkNewPwd_, txtPassword_[1]);
  setTabOrder(txtPassword_[1], chkUsePwd_);
  setTabOrder(chkUsePwd_, txtPassword_[2]);
  // The dialog watches every box to select its text on focus and to move focus on Enter.
  for (QLineEdit* edit : {txtUserName_, txtPassword_[0], txtPassword_[1], txtPassword_[2]}) {
    edit->installEventFilter(this);
  }
  // clicked, unlike toggled, does not fire for setChecked. Prepare therefore calls CheckInput
  // itself.
  connect(chkNewPwd_, &QCheckBox::clicked, this, [this] { ClickCheck(chkNewPwd_, txtPassword_[1]); });
  connect(chkUsePwd_, &QCheckBox::clicked, this, [this] { ClickCheck(chkUsePwd_, txtPassword_[2]); });
  connect(cmdUpload_, &QPushButton::clicked, this, [this] { OnUpload(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });
}

UploadForm UploadDialog::form() const {
  UploadForm f;
  f.userName = txtUserName_->text().toStdString();
  // Disabled boxes are read too. CheckUploadInput and CheckUpload receive their text along with
  // the check states.
  for (int i = 0; i < 3; ++i) f.password[i] = txtPassword_[i]->text().toStdString();
  f.newPwd = chkNewPwd_->isChecked();
  f.usePwd = chkUsePwd_->isChecked();
  return f;
}

void UploadDialog::Prepare() {
  uploaded_ = false;
  // Only a text set here is trimmed by each box's byte limit.
  UploadForm f = UploadFormFromSettings(ftp_);
  txtUserName_->setText(QString::fromStdString(f.userName));
  for (int i = 0; i < 3; ++i) txtPassword_[i]->setText(QString::fromStdString(f.password[i]));
  chkNewPwd_->setChecked(f.newPwd);
  chkUsePwd_->setChecked(f.usePwd);
  CheckInput();
}

bool UploadDialog::ShowDialog() {
  Prepare();
  exec();
  // form() is read after exec, while the widgets still exist.
  if (uploaded_) ApplyUploadForm(form(), ftp_);
  return uploaded_;
}

void UploadDialog::CheckInput() {
  UploadInputState s = CheckUploadInput(form());
  // enabled[0] controls txtPassword_[1] and enabled[1] controls txtPassword_[2]. The user name and
  // login password are never disabled here.
  const bool enabled[2] = {s.newPasswordEnabled, s.downloadPasswordEnabled};
  for (int i = 0; i < 2; ++i) {
    QLineEdit* edit = txtPassword_[i + 1];
    edit->setEnabled(enabled[i]);
    edit->setStyleSheet(enabled[i] ? QStringLiteral("background-color: #FFFFFF;")
                                   : QStringLiteral("background-color: #C0C0C0;"));
  }
}

void UploadDialog::ClickCheck(QCheckBox* box, QLineEdit* edit) {
  CheckInput();
  // Focus moves only on a real click while the dialog is shown, and only when the click checked
  // the box and enabled its field.
  if (isVisible() && box->isChecked() && edit->isEnabled()) edit->setFocus();
}

void UploadDialog::OnUpload() {
  // The progress window lives for this single attempt, and its destructor schedules the window's
  // deletion.
  TransferProgressDialog progress(this);
  // CheckUpload returns 0 for a finished upload. Any other result keeps the dialog open with the
  // entries as typed.
  if (CheckUpload(server_, logPath_, folder_, form(), &progress) == 0) {
    uploaded_ = true;
    accept();
  }
}

bool UploadDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && event->type() == QEvent::FocusIn) {
    // Entering a box selects its text, after the click has placed the cursor.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
  }
  if (edit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter moves focus forward and never uploads by itself. From the user name it moves only when
    // the name is not blank. From the login password it goes to the new password if that is
    // enabled, otherwise to its check box. From the download password it goes to アップロード.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (edit == txtUserName_) {
        if (!txtUserName_->text().trimmed().isEmpty()) txtPassword_[0]->setFocus();
      } else if (edit == txtPassword_[0]) {
        if (txtPassword_[1]->isEnabled()) {
          txtPassword_[1]->setFocus();
        } else {
          chkNewPwd_->setFocus();
        }
      } else if (edit == txtPassword_[1]) {
        chkUsePwd_->setFocus();
      } else if (edit == txtPassword_[2]) {
        cmdUpload_->setFocus();
      }
      // Enter is swallowed even when focus stays, so no default button fires.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kobuto
