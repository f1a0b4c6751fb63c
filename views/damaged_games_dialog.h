// After an analysis: the games of the log that were dropped as damaged, with
// the line each started on and why, in a read-only list the user can copy.
#pragma once

#include <QDialog>
#include <vector>

#include "analysis/score_log_parser.h"

class QPlainTextEdit;

namespace kobuto {

class DamagedGamesDialog : public QDialog {
  Q_OBJECT
 public:
  DamagedGamesDialog(const std::vector<DamagedGame>& damaged, QWidget* parent = nullptr);

 private:
  QPlainTextEdit* list_ = nullptr;
};

// Shows the dialog modally; does nothing when damaged is empty.
void ShowDamagedGames(QWidget* parent, const std::vector<DamagedGame>& damaged);

}  // namespace kobuto
