/*
 * Shows a grid cell's whole text as its tooltip only when the cell is too narrow for it. An event
 * filter on the view's viewport catches each tooltip request and asks CutCellText about the cell
 * under the mouse. When the text is cut, the filter shows the tooltip itself; otherwise it lets
 * the request fall through to the view.
 */
#include "views/cut_text_tooltip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace kobuto {
namespace {

class CutTextTooltip : public QObject {
 public:
  // Parented to the viewport, so the filter is deleted together with it.
  explicit CutTextTooltip(QAbstractItemView* view) : QObject(view->viewport()), view_(view) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view_->indexAt(help->pos());
    const QString text = CutCellText(view_, index);
    // Returning false leaves the event to the view, which then shows the model's own tooltip, if
    // there is one.
    if (text.isEmpty()) return false;
    QToolTip::showText(help->globalPos(), text, view_->viewport(), view_->visualRect(index));
    return true;
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

QString CutCellText(const QAbstractItemView* view, const QModelIndex& index) {
  if (!index.isValid()) return {};
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return {};
  const QVariant font = index.data(Qt::FontRole);
  const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
  // The item delegate keeps this margin on either side of a cell's text.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  // Example: a 100-pixel cell with a margin of 3 leaves 94 pixels, so a text 95 pixels wide counts
  // as cut.
  const int room = view->visualRect(index).width() - 2 * margin;
  return metrics.horizontalAdvance(text) > room ? text : QString();
}

void ShowCutTextsAsTooltips(QAbstractItemView* view) {
  view->viewport()->installEventFilter(new CutTextTooltip(view));
}

}  // namespace kobuto
