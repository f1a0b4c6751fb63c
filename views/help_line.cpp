/*
 * Lays out a grid tab: the grid takes all the spare height, and a framed, word-wrapped, selectable
 * help label sits under it.
 */
#include "views/help_line.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kobuto {

QLabel* LayOutGridWithHelpLine(QWidget* owner, QWidget* grid, const char* labelName) {
  auto* help = new QLabel(owner);
  help->setObjectName(QString::fromLatin1(labelName));
  help->setWordWrap(true);
  help->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Three line spacings plus 6 pixels: a 14-pixel line spacing gives at least 48 pixels.
  help->setMinimumHeight(help->fontMetrics().lineSpacing() * 3 + 6);
  help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  help->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid, 1);
  layout->addWidget(help);
  return help;
}

}  // namespace kobuto
