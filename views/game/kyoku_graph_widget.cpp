#include "views/game/kyoku_graph_widget.h"

namespace kobuto {

KyokuGraphWidget::KyokuGraphWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("pctKyokuGraph");
  setMinimumSize(240, 200);
}

QColor KyokuGraphWidget::SeatColour(int seat) {
  static const QColor kColours[4] = {QColor(0, 128, 0), QColor(0, 0, 128), QColor(128, 0, 128),
                                     QColor(255, 0, 0)};
  return seat >= 0 && seat < 4 ? kColours[seat] : QColor(Qt::black);
}

void KyokuGraphWidget::ShowKyokuGraph(const LoadedData&, const GameDetail*) { update(); }

}  // namespace kobuto
