/*
 * Implements Ui with Qt widgets: message boxes built by MakeMessageBox and run modally by RunBox,
 * a counted wait cursor, and one progress dialog. Dialogs are parented to the active modal widget,
 * or else to the active window. busyDepth_ counts the wait cursors SetBusy has pushed. RunBox pops
 * that many before a box and pushes them back after it, and the destructor pops them all.
 * ShowProgress creates the dialog on its first call, and EndProgress deletes it, so the next
 * ShowProgress opens a new one.
 */
#include "views/qt_ui.h"

#include <QPushButton>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QWidget>
#include <algorithm>

namespace kobuto {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* DialogParent() {
  // An open modal dialog comes first, so a box appears above it and not behind it.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The captions of the Japanese system's own message boxes.
void SetButtonTexts(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
      {QMessageBox::Ok, "OK"},
      {QMessageBox::Cancel, "キャンセル"},
      {QMessageBox::Yes, "はい(&Y)"},
      {QMessageBox::No, "いいえ(&N)"},
  };
  for (const auto& [which, text] : texts) {
    // button() returns null for a button the box lacks, so only the buttons present are renamed.
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf8(text));
  }
}

}  // namespace

QMessageBox* MakeMessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                            MsgButtons buttons, QWidget* parent) {
  QString body = FromUtf8(text);
  // Windows line breaks become single newlines, so the plain-text box shows no extra characters.
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox::StandardButtons set = QMessageBox::Ok;
  QMessageBox::StandardButton first = QMessageBox::Ok;
  QMessageBox::StandardButton escape = QMessageBox::Ok;
  switch (buttons) {
    case MsgButtons::Ok: break;
    case MsgButtons::OkCancel:
      set = QMessageBox::Ok | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case MsgButtons::YesNo:
      set = QMessageBox::Yes | QMessageBox::No;
      first = QMessageBox::Yes;
      escape = QMessageBox::No;
      break;
    case MsgButtons::YesNoCancel:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      first = QMessageBox::Yes;
      escape = QMessageBox::Cancel;
      break;
  }
  auto* box = new QMessageBox(ToQtIcon(icon), FromUtf8(caption), body, set, parent);
  box->setObjectName(QStringLiteral("msgBox"));
  box->setTextFormat(Qt::PlainText);
  box->setDefaultButton(first);
  box->setEscapeButton(escape);
  SetButtonTexts(*box);
  return box;
}

QString ProgressCountText(int64_t done, int64_t total) {
  // The English locale groups thousands with commas: 1234 becomes "1,234".
  const QLocale grouped(QLocale::English);
  // No count at all: work that is not counted in games (waiting for another run).
  if (done < 0) return {};
  // For done 1234 and total 5678, the text is "1,234 / 5,678 試合". When total is 0 or less, only
  // the done count is shown.
  if (total > 0) {
    return grouped.toString(static_cast<qlonglong>(done)) + QStringLiteral(" / ") +
           grouped.toString(static_cast<qlonglong>(total)) + QString::fromUtf8(" 試合");
  }
  return grouped.toString(static_cast<qlonglong>(done)) + QString::fromUtf8(" 試合");
}

QtUi::QtUi() = default;

QtUi::~QtUi() {
  // No wait cursor or progress dialog outlives the Ui.
  EndProgress();
  while (busyDepth_ > 0) SetBusy(false);
}

MsgAnswer QtUi::ShowMessage(std::string_view text, std::string_view caption, MsgIcon icon,
                            MsgButtons buttons) {
  return RunBox(text, caption, icon, buttons, std::nullopt);
}

MsgAnswer QtUi::AskQuestion(std::string_view text, std::string_view caption, MsgIcon icon,
                            MsgButtons buttons, MsgAnswer defaultAnswer) {
  return RunBox(text, caption, icon, buttons, defaultAnswer);
}

MsgAnswer QtUi::RunBox(std::string_view text, std::string_view caption, MsgIcon icon,
                       MsgButtons buttons, std::optional<MsgAnswer> defaultAnswer) {
  // A box must not appear under the wait cursor.
  const int busy = busyDepth_;
  // Each wait cursor pushed by SetBusy is popped, and the same number is pushed back once the box
  // has closed.
  for (int i = 0; i < busy; ++i) QApplication::restoreOverrideCursor();

  QMessageBox* box = MakeMessageBox(text, caption, icon, buttons, DialogParent());
  if (defaultAnswer) {
    QMessageBox::StandardButton def = QMessageBox::Ok;
    switch (*defaultAnswer) {
      case MsgAnswer::Yes: def = QMessageBox::Yes; break;
      case MsgAnswer::No: def = QMessageBox::No; break;
      case MsgAnswer::Cancel: def = QMessageBox::Cancel; break;
      case MsgAnswer::Ok: def = QMessageBox::Ok; break;
    }
    // When the box lacks the answer's button, such as Cancel on a YesNo box, the default set by
    // MakeMessageBox stays.
    if (QAbstractButton* b = box->button(def)) box->setDefaultButton(static_cast<QPushButton*>(b));
  }
  box->exec();
  QAbstractButton* clicked = box->clickedButton();
  QMessageBox::StandardButton chosen =
      clicked ? box->standardButton(clicked) : box->standardButton(box->escapeButton());
  delete box;

  for (int i = 0; i < busy; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);

  switch (chosen) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
  }
  // Ok, or any unmapped button, gives Ok, except that a YesNo box falls back to No.
  return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

void QtUi::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busyDepth_;
  } else if (busyDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    --busyDepth_;
  }
}

void QtUi::ShowProgress(std::string_view what, int64_t done, int64_t total) {
  // progress_ is a QPointer, so it reads null once the dialog has been destroyed, and a new dialog
  // is made.
  if (!progress_) {
    progress_ = new QProgressDialog(DialogParent());
    progress_->setObjectName(QStringLiteral("dlgProgress"));
    progress_->setWindowTitle(QStringLiteral("Kobuto"));
    // The work runs on this thread and cannot stop halfway.
    progress_->setCancelButton(nullptr);
    // Reaching the maximum neither hides nor resets the dialog; only EndProgress closes it.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(0);
    progress_->setMinimumWidth(320);
    progress_->show();
    // An invalid timer makes the first report paint at once.
    sincePaint_.invalidate();
  }
  const QString count = ProgressCountText(done, total);
  progress_->setLabelText(count.isEmpty() ? FromUtf8(what) : FromUtf8(what) + QStringLiteral("\n") + count);
  if (total > 0) {
    // The range is capped because QProgressDialog takes int values.
    progress_->setRange(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    progress_->setValue(static_cast<int>(std::clamp<int64_t>(done, 0, total)));
  } else {
    progress_->setRange(0, 0);  // a busy bar: the count alone tells how far
  }
  const bool last = total > 0 && done >= total;
  // Events are processed at most every 50 ms, and always on the first and the final report. After
  // a paint at 0 ms, reports at 20 ms and 40 ms only set the text, and the report at 55 ms
  // repaints.
  if (!sincePaint_.isValid() || sincePaint_.elapsed() >= 50 || last) {
    // Paint without taking clicks: the window must not run commands while
    // the work is in the middle.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincePaint_.start();
  }
}

void QtUi::EndProgress() {
  if (progress_) {
    progress_->close();
    // Deleting the dialog nulls the QPointer, so progressDialog() returns null afterwards.
    delete progress_.data();
  }
}

}  // namespace kobuto
