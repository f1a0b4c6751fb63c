/*
 * A password prompt, and the byte limit that the sharing dialogs put on their text boxes.
 * LimitBoxBytes attaches one ByteLimit object to a box in two roles. As the box's validator it
 * trims text that arrives without a key press. As an event filter it drops printable keys that
 * would overflow. PasswordDialog uses that limit on its single box. Prepare loads the stored
 * password and clears ok_. ＯＫ or Enter runs OnOk, and only a confirmed entry replaces password_
 * and sets ok_ before the dialog closes.
 */
#include "views/sharing/password_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "app/download_logic.h"
#include "app/upload_logic.h"

namespace kobuto {

namespace {

class ByteLimit : public QValidator {
 public:
  // Made a child of the box, so Qt deletes it together with the box.
  ByteLimit(QLineEdit* box, int maxLength) : QValidator(box), maxLength_(maxLength) {}

  // Text that arrives without a key press passes here only.
  State validate(QString& input, int& pos) const override {
    const std::string text = input.toStdString();
    // The cursor is turned from a character count into a byte offset in the same std::string
    // encoding as text, so LimitBoxText can trim around it.
    size_t cursor = input.left(pos).toStdString().size();
    const std::string kept = LimitBoxText(text, cursor, maxLength_);
    // Only a shortened result rewrites the box. The cursor is moved back to a character count over
    // the kept prefix, and a cursor past the kept text lands at its end.
    if (kept.size() != text.size()) {
      input = QString::fromStdString(kept);
      pos = static_cast<int>(QString::fromStdString(kept.substr(0, cursor)).size());
    }
    // Always Acceptable: over-long text is trimmed here rather than refused.
    return Acceptable;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only printable typed characters are checked. Enter, Backspace, arrows and keys with no text
    // pass on untouched.
    if (!edit || key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
    // The selection goes in as well, since a typed character replaces it. Returning true swallows
    // the key, so the box never sees it.
    return !AcceptsTypedChar(edit->text().toStdString(), edit->selectedText().toStdString(), maxLength_);
  }

 private:
  int maxLength_;
};

}  // namespace

void LimitBoxBytes(QLineEdit* box, int maxLength) {
  auto* limit = new ByteLimit(box, maxLength);
  box->setValidator(limit);
  // The same object is needed in both places: the filter catches key presses, and the validator
  // catches pastes, input-method text and setText.
  box->installEventFilter(limit);
}

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmPassword");
  setWindowTitle(QStringLiteral("パスワード入力"));
  setModal(true);
  // Passwords show as "*", as users of the other installations know them.
  setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  auto* label = new QLabel(QStringLiteral("パスワードを入力してください。"), this);
  txtPassword_ = new QLineEdit(this);
  txtPassword_->setObjectName("txtPassword");
  txtPassword_->setEchoMode(QLineEdit::Password);
  LimitBoxBytes(txtPassword_, kPasswordMaxLength);
  txtPassword_->installEventFilter(this);
  auto* ok = new QPushButton(QStringLiteral("ＯＫ"), this);
  ok->setObjectName("btnAns_0");
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName("btnAns_1");
  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  // Cancel clears ok_ before closing, so ShowDialog reports false.
  connect(cancel, &QPushButton::clicked, this, [this] {
    ok_ = false;
    reject();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(txtPassword_);
  layout->addLayout(buttons);
  setMinimumWidth(320);
}

void PasswordDialog::Prepare() {
  // Clears ok_ so that an ＯＫ from an earlier run is not reported again.
  ok_ = false;
  txtPassword_->setText(QString::fromStdString(password_));
  txtPassword_->setFocus();
}

bool PasswordDialog::ShowDialog() {
  Prepare();
  // The exec result is ignored; ok_, set only by OnOk, is the answer.
  exec();
  return ok_;
}

void PasswordDialog::OnOk() {
  std::string password;
  // When the entry is refused the dialog stays open and password_ keeps its old value.
  if (!ConfirmPasswordEntry(txtPassword_->text().toStdString(), password)) return;
  password_ = password;
  ok_ = true;
  accept();
}

bool PasswordDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtPassword_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter on a box that is blank or holds only spaces does nothing. Enter is swallowed in
      // every case, so it never reaches a default button and never closes the dialog without OnOk.
      if (!txtPassword_->text().trimmed().isEmpty()) OnOk();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kobuto
