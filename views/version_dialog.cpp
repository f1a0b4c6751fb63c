/*
 * The version dialog. Prepare sets the version line from GetVersionLine and loads the program
 * folder's read-me into a read-only text area. It sizes the window for the read-me, or hides the
 * area and shrinks the window when there is no read-me. ShowDialog and ShowVersionDialog run it
 * modally.
 */
#include "views/version_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/program_folders.h"
#include "app/version_info.h"
#include "views/app_entry.h"

namespace kobuto {

VersionDialog::VersionDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVersion"));
  setWindowTitle(QString::fromUtf8("バージョン情報"));

  lblName_ = new QLabel(this);
  lblName_->setObjectName(QStringLiteral("lblName"));
  // Selectable with the mouse only, so the version line can be copied.
  lblName_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // Read-only, yet the text can still be selected, copied and scrolled.
  txtReadMe_ = new QPlainTextEdit(this);
  txtReadMe_->setObjectName(QStringLiteral("txtReadMe"));
  txtReadMe_->setReadOnly(true);
  txtReadMe_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  cmdOK_ = new QPushButton(QString::fromUtf8("ＯＫ"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblName_);
  layout->addWidget(txtReadMe_, 1);
  layout->addLayout(buttons);
}

void VersionDialog::Prepare() {
  lblName_->setText(QString::fromStdString(GetVersionLine()));
  std::string readMe;
  // GetReadMe fills readMe. An empty result is treated as no read-me.
  GetReadMe(ProgramFolder(), readMe);
  if (!readMe.empty()) {
    txtReadMe_->setPlainText(QString::fromStdString(readMe));
    txtReadMe_->setVisible(true);
    setMinimumSize(0, 0);
    // With a read-me the window opens at 680 by 480 whatever its earlier size.
    resize(680, 480);
  } else {
    txtReadMe_->clear();
    txtReadMe_->setVisible(false);
    // adjustSize runs first so width() and sizeHint() reflect the layout without the hidden text
    // area. The width then stays at least 320 and the height fits the label and button.
    adjustSize();
    resize(qMax(width(), 320), sizeHint().height());
  }
  cmdOK_->setFocus();
}

int16_t VersionDialog::ShowDialog() {
  Prepare();
  // The exec result is ignored, so ＯＫ and closing the window both give 0.
  exec();
  return 0;
}

std::string VersionLine() { return GetVersionLine(); }

int16_t ShowVersionDialog(QWidget* parent) {
  // Lives on the stack and is destroyed once the dialog has closed.
  VersionDialog dialog(parent);
  return dialog.ShowDialog();
}

}  // namespace kobuto
