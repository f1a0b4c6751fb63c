/*
 * Builds the modal dialog that lists damaged games: a label with their count, a read-only list
 * with one line per game giving its starting line and reason, and a default ＯＫ button.
 * ShowDamagedGames is the way in, and it opens no dialog at all when nothing was damaged.
 */
#include "views/damaged_games_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobuto {

DamagedGamesDialog::DamagedGamesDialog(const std::vector<DamagedGame>& damaged, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmDamagedGames"));
  setWindowTitle(QString::fromUtf8("集計できなかった対局"));

  auto* label = new QLabel(
      QString::fromUtf8("次の %1 対局はログが壊れているため集計しませんでした。").arg(damaged.size()),
      this);
  label->setObjectName(QStringLiteral("lblMessage"));
  label->setWordWrap(true);

  list_ = new QPlainTextEdit(this);
  list_->setObjectName(QStringLiteral("txtDamagedGames"));
  list_->setReadOnly(true);
  // Without wrapping, each game keeps one visible line; long reasons scroll sideways instead.
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList lines;
  for (const DamagedGame& game : damaged) {
    // The Japanese reason is used when present; the other reason is the fallback when it is empty.
    const std::string& reason = game.reasonJa.empty() ? game.reason : game.reasonJa;
    lines << QString::fromUtf8("%1 行目: ").arg(game.line) + QString::fromStdString(reason);
  }
  list_->setPlainText(lines.join(QLatin1Char('\n')));

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QString::fromUtf8("ＯＫ"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(list_, 1);
  layout->addWidget(buttons);
  resize(520, 320);
  // Focus starts on ＯＫ rather than in the list, so the keyboard closes the dialog at once.
  ok->setFocus();
}

void ShowDamagedGames(QWidget* parent, const std::vector<DamagedGame>& damaged) {
  if (damaged.empty()) return;
  // exec blocks until ＯＫ, and the dialog on the stack is destroyed on return.
  DamagedGamesDialog dialog(damaged, parent);
  dialog.exec();
}

}  // namespace kobuto
